// The file copy window, its drive and folder lists and the beep log against
// hostile files, folders and drives: each case here is one an attacker (or
// a bad stick, a dead share) brings, and what the suite must do with it.
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "Controls.h"
#include "Files.h"
#include "Stick.h"
#include "TestMain.h"
#include "accessories/frmcopy.h"
#include "runtime/FileCopy.h"
#include "runtime/FolderList.h"
#include "runtime/Forms.h"
#include "runtime/QtHost.h"

using orlin::FileCopy;
using orlin::FolderList;
using orlin::forms;
using orlin::accessories::frmcopy;
using orlin::testing::control;
using orlin::testing::entries;
using orlin::testing::readFile;
using orlin::testing::someBytes;
using orlin::testing::Stick;
using orlin::testing::writeFile;

namespace {

// Copies `from` to `to`; why it failed, if it did.
QString copyHere(const QString& from, const QString& to) {
  FileCopy copy(from, to);
  QSignalSpy finished(&copy, &FileCopy::finished);
  if (!finished.wait(120000)) return QStringLiteral("(no end)");
  const auto copied = finished.at(0).at(0).value<orlin::Result<>>();
  return copied ? QString() : copied.error();
}

// Holds every open of a file on the mount at `mountPoint` whose name ends in
// `held` until let go (or the watchdog lets it go); all other opens pass.
class OpenHolder {
 public:
  OpenHolder(const QString& mountPoint, const QByteArray& held) : held_(held) {
    fd_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    valid_ = ::fanotify_mark(fd_, FAN_MARK_ADD | FAN_MARK_MOUNT, FAN_OPEN_PERM, AT_FDCWD,
                             QFile::encodeName(mountPoint).constData()) == 0;
    if (valid_) answering_ = std::thread([this] { answer(); });
  }
  ~OpenHolder() {
    letGo();
    done_ = true;
    if (answering_.joinable()) answering_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  bool isValid() const { return valid_; }
  bool holding() const { return holding_; }
  void letGo() {
    const std::lock_guard guard(lock_);
    if (heldFd_ < 0) return;
    const fanotify_response response{heldFd_, FAN_ALLOW};
    [[maybe_unused]] const ssize_t written = ::write(fd_, &response, sizeof response);
    ::close(heldFd_);
    heldFd_ = -1;
  }

 private:
  void answer() {
    while (!done_) {
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 50) <= 0) continue;
      char buffer[4096];
      ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) continue;
      for (auto* event = reinterpret_cast<fanotify_event_metadata*>(buffer);
           FAN_EVENT_OK(event, got); event = FAN_EVENT_NEXT(event, got)) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", event->fd);
        char name[4096] = {};
        [[maybe_unused]] const ssize_t length = ::readlink(link, name, sizeof name - 1);
        const std::lock_guard guard(lock_);
        if (!holding_ && QByteArray(name).endsWith(held_)) {
          holding_ = true;
          heldFd_ = event->fd;
          continue;
        }
        const fanotify_response response{event->fd, FAN_ALLOW};
        [[maybe_unused]] const ssize_t written = ::write(fd_, &response, sizeof response);
        ::close(event->fd);
      }
    }
  }
  QByteArray held_;
  int fd_ = -1;
  bool valid_ = false;
  std::atomic<bool> holding_{false};
  std::atomic<bool> done_{false};
  std::mutex lock_;
  int heldFd_ = -1;
  std::thread answering_;
};

}  // namespace

class tst_CopyAttack : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    program.emplace();
    work.emplace();
    QVERIFY(work->isValid());
    folderBefore = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work->path()));
    QVERIFY(QDir(work->path()).mkdir(QStringLiteral("from")));
    QVERIFY(QDir(work->path()).mkdir(QStringLiteral("to")));
    source = work->filePath(QStringLiteral("from/source.bin"));
    writeFile(source, someBytes(64 * 1024 + 7));
  }
  void cleanup() {
    program.reset();
    QDir::setCurrent(folderBefore);
    ::nftw(
        QFile::encodeName(work->path()).constData(),
        [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
    work.reset();
  }

  // A stick (or share) that stops answering just as the hidden partial file
  // is made: the copy holds its lock while it waits on the stick, and "&Quit"
  // must not wait for that lock.
  void quitWhileTheStickHoldsThePartialFile() {
    const QString to = work->filePath(QStringLiteral("to"));
    Stick stick(to);
    if (!stick.isMounted()) QSKIP(qPrintable(stick.whyNot()));
    OpenHolder holder(to, ".part");
    if (!holder.isValid()) QSKIP("holding opens needs CAP_SYS_ADMIN");
    QPointer<frmcopy> window = &forms().show<frmcopy>();
    QVERIFY(control<FolderList>(window, "Dir1")->setPath(to));
    program->host().fileDialogAnswers << source;
    QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    QTRY_VERIFY(holder.holding());

    std::atomic<bool> quitDone{false};
    std::atomic<bool> byWatchdog{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 50 && !quitDone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!quitDone) {
        byWatchdog = true;
        holder.letGo();
      }
    });
    QTest::mouseClick(control(window, "Label4"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 20000);
    quitDone = true;
    watchdog.join();
    QVERIFY2(!byWatchdog, "Quit waited on the stick");
    holder.letGo();
    QTRY_COMPARE(entries(to), QStringList());
  }

  // A folder with a link to a drive that does not answer is still a folder
  // the user can open: only the link waits, not the folder's other folders.
  void aLinkToADeadShareLeavesItsFolderOpen() {
    const QString dead = work->filePath(QStringLiteral("dead"));
    QVERIFY(QDir().mkdir(dead));
    std::optional<Stick> share(std::in_place, dead);
    if (!share->isMounted()) QSKIP(qPrintable(share->whyNot()));
    const QString to = work->filePath(QStringLiteral("to"));
    QVERIFY(QDir(to).mkdir(QStringLiteral("inner")));
    QVERIFY(QFile::link(dead, to + QStringLiteral("/share")));
    share->hang(true);
    const auto bringBack = qScopeGuard([&] {
      share->hang(false);
      share.reset();
    });
    FolderList folders;
    const orlin::Result<> opened = folders.setPath(to);
    QVERIFY2(opened, qPrintable(opened.error()));
    QCOMPARE(folders.path(), to);
    // The other folders as they are, the link said not to answer.
    QTreeWidgetItem* const inside = folders.currentItem();
    QCOMPARE(inside->childCount(), 2);
    QCOMPARE(inside->child(0)->text(0), QStringLiteral("inner"));
    QCOMPARE(inside->child(1)->text(0), QStringLiteral("share (not answering)"));
  }

  // The program's folder removed under it: the window must not offer to
  // copy into the top of the file system instead.
  void theCurrentFolderRemoved() {
    const QString gone = work->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkdir(gone));
    QVERIFY(QDir::setCurrent(gone));
    QVERIFY(QDir().rmdir(gone));
    frmcopy& window = forms().show<frmcopy>();
    const QString shown = control<FolderList>(&window, "Dir1")->path();
    program->host().fileDialogAnswers << source;
    QTest::mouseClick(control<QPushButton>(&window, "Command2"), Qt::LeftButton);
    auto* copyButton = control<QPushButton>(&window, "Command1");
    QTest::mouseClick(copyButton, Qt::LeftButton);
    QTRY_VERIFY(copyButton->isEnabled());
    const QString inRoot = QStringLiteral("/source.bin");
    const bool landedInRoot = QFile::exists(inRoot);
    if (landedInRoot) QFile::remove(inRoot);
    QVERIFY2(!landedInRoot,
             qPrintable(QStringLiteral("copied into / while the list showed \"%1\"").arg(shown)));
    QVERIFY(control<QLabel>(&window, "Label1")
                ->text()
                .startsWith(QLatin1String("No folder is open to copy into")));
  }

  // A later copy removes only partial files the suite made: a file of
  // anybody's with a name worked out from the suite's (public) naming, in a
  // folder where the suite never makes one, is not the suite's.
  void aForgedPartialNameIsNotTheSuites_data() {
    QTest::addColumn<bool>("othersFile");
    QTest::newRow("the user's own file") << false;
    QTest::newRow("another user's file") << true;
  }
  void aForgedPartialNameIsNotTheSuites() {
    QFETCH(bool, othersFile);
    const QByteArray stem = ".thesis.odt.zz";
    const QByteArray tag =
        QCryptographicHash::hash("orlin partial copy\n" + stem, QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    const QString to = work->filePath(QStringLiteral("to"));
    const QString forged = to + QLatin1Char('/') + QString::fromLatin1(stem + '-' + tag + ".part");
    writeFile(forged, "not the suite's");
    if (othersFile) {
      if (::geteuid() != 0) QSKIP("giving a file to another user needs the superuser");
      QCOMPARE(::chown(QFile::encodeName(forged).constData(), 65534, 65534), 0);
    }
    QCOMPARE(copyHere(source, to + QStringLiteral("/copy.bin")), QString());
    QVERIFY2(QFile::exists(forged), "a file the suite did not make was removed");
  }

  // A source rewritten in mid-copy, its modification time then set back (as
  // tools that keep times do): the copy is of neither the old nor the new
  // file, and must not be reported whole.
  void aRewriteThatSetsTheTimeBackIsNoticed() {
    {
      QFile file(source);
      QVERIFY(file.resize(qint64(4) << 30));
    }
    struct stat before {};
    const QByteArray from = QFile::encodeName(source);
    QCOMPARE(::stat(from.constData(), &before), 0);
    const QString to = work->filePath(QStringLiteral("to/copy.bin"));
    FileCopy copy(source, to);
    QSignalSpy progress(&copy, &FileCopy::progress);
    QSignalSpy finished(&copy, &FileCopy::finished);
    QVERIFY(progress.wait(20000));
    const int fd = ::open(from.constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const QByteArray mark(4096, 'B');
    QCOMPARE(::pwrite(fd, mark.constData(), mark.size(), 0), ssize_t(mark.size()));
    QCOMPARE(::pwrite(fd, mark.constData(), mark.size(), before.st_size - mark.size()),
             ssize_t(mark.size()));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::futimens(fd, times), 0);
    ::close(fd);
    QVERIFY(finished.wait(120000));
    const auto copied = finished.at(0).at(0).value<orlin::Result<>>();
    if (copied) QFile::remove(to);
    QVERIFY2(!copied, "a copy of neither the old nor the new file was reported whole");
  }

  // Kernel files that say "0 bytes" but read without end (a process's page
  // map: 8 bytes for each page of its address space, 256 GiB), or a sparse
  // file far larger than the disk: the copy must not fill the target disk
  // before it gives up; it can tell from the free room before it starts.
  void aCopyDoesNotFillTheDisk_data() {
    QTest::addColumn<QString>("from");
    QTest::newRow("page map of size 0") << QStringLiteral("/proc/self/pagemap");
    QTest::newRow("sparse file of 1 TiB") << QStringLiteral("SPARSE");
  }
  void aCopyDoesNotFillTheDisk() {
    QFETCH(QString, from);
    if (from == QLatin1String("SPARSE")) {
      from = source;
      QFile file(source);
      QVERIFY(file.resize(qint64(1) << 40));
    }
    const QString to = work->filePath(QStringLiteral("to"));
    const QByteArray mountPoint = QFile::encodeName(to);
    if (::mount("orlin-small", mountPoint.constData(), "tmpfs", 0, "size=64m") != 0)
      QSKIP("a small disk needs the right to mount one");
    const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
    // Watches the disk's free room while the copy runs, without pause: a
    // full disk is freed at once when the copy gives up.
    std::atomic<bool> done{false};
    std::atomic<qint64> leastFree{qint64(1) << 40};
    std::thread watcher([&] {
      while (!done) {
        struct statvfs room {};
        if (::statvfs(mountPoint.constData(), &room) == 0)
          leastFree = qMin<qint64>(leastFree, qint64(room.f_bavail) * room.f_frsize);
      }
    });
    const QString said = copyHere(from, to + QStringLiteral("/copy.bin"));
    done = true;
    watcher.join();
    QVERIFY(!said.isEmpty());
    QVERIFY2(leastFree > 0, qPrintable(QStringLiteral("the disk was filled; then: ") + said));
  }

  // A kernel file whose size is a page though it holds a line: it is copied
  // (or refused with a true reason), never said to have changed.
  void aSysfsFileIsNotSaidToChange() {
    const QString from = QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled");
    if (!QFile::exists(from)) QSKIP("no such kernel file here");
    const QString said = copyHere(from, work->filePath(QStringLiteral("to/enabled")));
    QVERIFY2(!said.endsWith(QLatin1String("changed while it was copied.")), qPrintable(said));
  }

  // The beep log on a share that does not answer: a beep must not wait.
  void aBeepDoesNotWaitOnADeadShare() {
    const QString dead = work->filePath(QStringLiteral("to"));
    std::optional<Stick> share(std::in_place, dead);
    if (!share->isMounted()) QSKIP(qPrintable(share->whyNot()));
    writeFile(dead + QStringLiteral("/beeps.log"), {});
    qputenv("ORLIN_BEEP_LOG", QFile::encodeName(dead + QStringLiteral("/beeps.log")));
    share->hang(true);
    std::atomic<bool> beeped{false};
    std::atomic<bool> byWatchdog{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 50 && !beeped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!beeped) {
        byWatchdog = true;
        share->hang(false);
      }
    });
    const auto restore = qScopeGuard([&] {
      qunsetenv("ORLIN_BEEP_LOG");
      share->hang(false);
      share.reset();
    });
    orlin::QtHost().beep();
    beeped = true;
    watchdog.join();
    QVERIFY2(!byWatchdog, "the beep waited on the dead share");
  }

  // The superuser's program writes its beep log to no file of the system's
  // however the variable names it: through a link in a folder part of the
  // name, or a second name (hard link) of a system file.
  void theBeepLogWritesNoSystemFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("link in the folder part") << QStringLiteral("folder link");
    QTest::newRow("second name of a system file") << QStringLiteral("hard link");
  }
  void theBeepLogWritesNoSystemFile() {
    QFETCH(QString, kind);
    if (::geteuid() != 0) QSKIP("only the superuser's files are at stake");
    // Stands in for a system file (/etc/passwd): the superuser's, elsewhere.
    const QString system = work->filePath(QStringLiteral("from/passwd"));
    writeFile(system, "root:x:0:0::/root:/bin/sh\n");
    QString log;
    if (kind == QLatin1String("folder link")) {
      QVERIFY(QFile::link(work->filePath(QStringLiteral("from")),
                          work->filePath(QStringLiteral("to/logs"))));
      log = work->filePath(QStringLiteral("to/logs/passwd"));
    } else {
      log = work->filePath(QStringLiteral("to/beeps.log"));
      QCOMPARE(::link(QFile::encodeName(system).constData(), QFile::encodeName(log).constData()),
               0);
    }
    qputenv("ORLIN_BEEP_LOG", QFile::encodeName(log));
    const auto restore = qScopeGuard([] { qunsetenv("ORLIN_BEEP_LOG"); });
    orlin::QtHost().beep();
    QCOMPARE(readFile(system), QByteArray("root:x:0:0::/root:/bin/sh\n"));
  }

  // A program that may start no more threads (a full process table, no
  // memory for a stack): the copy says why it did not start, and the program
  // goes on.
  void aCopyThatCannotStartSaysWhy() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer cannot run in a limited address space");
#endif
    QProcess child;
    child.start(
        QCoreApplication::applicationDirPath() + QStringLiteral("/filecopy_killed"),
        {source, work->filePath(QStringLiteral("to/copy.bin")), QStringLiteral("nothread")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY2(child.readAllStandardOutput().startsWith("finished: The copy could not be started: "),
             "no reason given");
    QCOMPARE(entries(work->filePath(QStringLiteral("to"))), QStringList());
  }

  // A stick whose file system renames without flags and has no hard links
  // (FUSE file systems of libfuse 2: exFAT, NTFS, a phone): a copy still
  // lands, under its name, and nothing else is left.
  void copiesOntoAStickWithoutSafeRename() {
    const QString to = work->filePath(QStringLiteral("to"));
    Stick stick(to, {QStringLiteral("--plain-rename")});
    if (!stick.isMounted()) QSKIP(qPrintable(stick.whyNot()));
    QCOMPARE(copyHere(source, to + QStringLiteral("/copy.bin")), QString());
    QCOMPARE(entries(to), QStringList{QStringLiteral("copy.bin")});
    QVERIFY(readFile(to + QStringLiteral("/copy.bin")) == readFile(source));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
  std::optional<QTemporaryDir> work;
  QString folderBefore;
  QString source;
};

ORLIN_TEST_MAIN(tst_CopyAttack)
#include "tst_copyattack.moc"
