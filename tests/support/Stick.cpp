/*
 * Runs the stickfs helper over a temporary backing folder and waits for its FUSE mount, keeping in
 * whyNot_ the reason when no mount comes up. Hanging is driven by a file beside the backing
 * folder, passed with --hang: while that file exists, stickfs stalls its requests. Without stickfs
 * built, hangFile_ stays empty and hang does nothing.
 */
#include "Stick.h"

#include <sys/mount.h>
#include <sys/vfs.h>

#include <QDir>
#include <QFile>
#include <QTest>

namespace orlin::testing {

namespace {
constexpr long kFuseMagic = 0x65735546;

bool mounted(const QString& path) {
  struct statfs info {};
  // A mount counts as up only when statfs succeeds and reports the file system type kFuseMagic.
  return ::statfs(QFile::encodeName(path).constData(), &info) == 0 && info.f_type == kFuseMagic;
}
}  // namespace

Stick::Stick(const QString& mountPoint, const QStringList& options) : mountPoint_(mountPoint) {
#ifdef ORLIN_STICKFS
  hangFile_ = backing_.path() + QStringLiteral(".hang");
  QDir().mkdir(backing_.path() + QStringLiteral("/files"));
  stickfs_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  stickfs_.start(QStringLiteral(ORLIN_STICKFS),
                 QStringList{backing_.path() + QStringLiteral("/files"), mountPoint_,
                             QStringLiteral("--hang"), hangFile_} +
                     options);
  if (!stickfs_.waitForStarted()) {
    whyNot_ = QStringLiteral("stickfs does not start");
    return;
  }
  // The wait also ends early if stickfs exits, and the second mounted check tells that case apart
  // from success.
  if (!QTest::qWaitFor(
          [this] { return mounted(mountPoint_) || stickfs_.state() != QProcess::Running; },
          20000) ||
      !mounted(mountPoint_))
    whyNot_ = QStringLiteral("FUSE cannot mount here");
#else
  Q_UNUSED(options);
  whyNot_ = QStringLiteral("stickfs was not built (no libfuse3)");
#endif
}

Stick::~Stick() {
  // Removing the hang file first lets stalled requests finish, so stickfs can end.
  hang(false);
  // stickfs unmounts itself when told to end.
  stickfs_.terminate();
  if (stickfs_.waitForFinished(5000)) return;
  stickfs_.kill();
  stickfs_.waitForFinished();
  if (isMounted()) ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}

void Stick::hang(bool dead) {
  if (hangFile_.isEmpty()) return;
  if (dead) {
    QFile file(hangFile_);
    file.open(QIODevice::WriteOnly);
  } else {
    QFile::remove(hangFile_);
  }
}

}  // namespace orlin::testing
