#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace orlin::testing {

// A memory stick, or a network share, for a test: the test file system
// stickfs (no unnamed files, UTF-8 names only) mounted at `mountPoint`, an
// empty folder, over a folder of its own. `hang` makes it stop answering,
// as a share whose server is gone; unmounting lets everything waiting on it
// go. Mounting needs FUSE and the right to mount; `whyNot` says what was
// missing, for a test to skip on.
class Stick {
 public:
  // `options`: more of stickfs's own (--plain-rename).
  explicit Stick(const QString& mountPoint, const QStringList& options = {});
  ~Stick();
  Stick(const Stick&) = delete;
  Stick& operator=(const Stick&) = delete;

  bool isMounted() const { return whyNot_.isEmpty(); }
  const QString& whyNot() const { return whyNot_; }
  const QString& path() const { return mountPoint_; }
  void hang(bool dead);

 private:
  QString mountPoint_;
  QTemporaryDir backing_;
  QString hangFile_;
  QProcess stickfs_;
  QString whyNot_;
};

}  // namespace orlin::testing
