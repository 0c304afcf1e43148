#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

namespace orlin {

// One file copied into a folder off the event loop, so that a copy of
// several gigabytes leaves the windows answering.
//
// Nothing is ever lost: the bytes go to a temporary file beside the target,
// which is moved into place only when complete and only if no file of the
// target's name exists by then; an existing file is never replaced. A copy
// that fails or is stopped removes its temporary file before it reports.
// Only regular files are copied.
//
// progress and finished are emitted in the thread that created the copy,
// never from the worker, and never after the copy is destroyed.
class FileCopy : public QObject {
  Q_OBJECT

 public:
  // Starts copying at once.
  FileCopy(const QString& source, const QString& target, QObject* parent = nullptr);
  // Stops a copy still under way and waits until its temporary file is gone.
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
  // The copy has ended: `error` is empty when the target is in place.
  void finished(const QString& error);

 private:
  void run();
  QString copy();

  const QString source_;
  const QString target_;
  bool running_ = true;
  std::atomic<bool> stopRequested_{false};
  std::thread worker_;
};

}  // namespace orlin
