#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "runtime/Result.h"

namespace orlin {

// One file copied into a folder off the event loop, so that a copy of
// several gigabytes leaves the windows answering.
//
// Nothing is ever lost or left half done: the bytes go to an unnamed file in
// the target's folder (a hidden named one only where the file system has no
// unnamed files), which is flushed to the disk, given the target's name only
// if no file of that name exists by then, and the folder flushed after it.
// An existing file is never replaced; a copy that fails or is stopped, also
// by the program's end, leaves no file behind. A killed copy leaves none
// either, but for the hidden file on a file system without unnamed files:
// that one the next copy into its folder removes. Only regular files are
// copied; pipes, devices and sockets are refused without being opened. A
// file larger than the free room on the target's drive is refused before it
// is copied, and a kernel file (/proc, /sys), whose size says nothing, is
// copied to its end only while the drive keeps room to spare. A source
// rewritten during the copy (its size, modification or change time moved)
// fails the copy. The target must be a full path. The copy gets the
// source's permissions less the umask, and its modification time.
//
// Nothing here waits on the copy: destroying it asks the copy to stop and
// returns at once, even while the copy is stuck in the kernel (a dead network
// share, a pulled stick); the worker then ends on its own.
//
// progress and finished are emitted in the thread that created the copy,
// never from the worker, and never after the copy is destroyed.
class FileCopy : public QObject {
  Q_OBJECT

 public:
  // Starts copying at once.
  FileCopy(const QString& source, const QString& target, QObject* parent = nullptr);
  ~FileCopy() override;

  const QString& source() const { return source_; }
  const QString& target() const { return target_; }
  // True until finished has been emitted.
  bool isRunning() const { return running_; }
  // Asks the copy to stop; finished follows with an error.
  void stop();

 Q_SIGNALS:
  // Bytes copied so far of the source's size when the copy began.
  void progress(qint64 copied, qint64 total);
  // The copy has ended: with the target in place, or why not.
  void finished(const orlin::Result<>& result);

 private:
  // What the worker met; turned into the user's message on the creating
  // thread.
  enum class Outcome {
    Done,
    NoSource,
    NoTarget,
    NoFolder,
    TooLarge,
    NoEnd,
    NotStarted,
    Exists,
    Unreadable,
    Folder,
    NotAFile,
    FolderUnusable,
    WriteFailed,
    CopyFailed,
    Changed,
    FolderGone,
    FlushFailed,
    Stopped,
  };
  struct Job;

  // `room`: the free room when the copy ran out of it; `size`: the
  // source's.
  void end(Outcome outcome, int error, qint64 room = -1, qint64 size = -1);

  const QString source_;
  const QString target_;
  bool running_ = true;
  // Shared with the worker, which outlives this object when it is stuck.
  std::shared_ptr<Job> job_;
};

}  // namespace orlin
