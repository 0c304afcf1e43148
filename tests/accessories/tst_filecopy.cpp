// The file copy window: choosing a file and a folder, the status line, and
// copies that either land whole under the file's own name or fail with the
// window's message and a beep, losing nothing.
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <linux/capability.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

#include "Controls.h"
#include "Files.h"
#include "HostileNames.h"
#include "OpenWatch.h"
#include "Stick.h"
#include "TestMain.h"
#include "accessories/frmcopy.h"
#include "runtime/DriveList.h"
#include "runtime/FolderList.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"

using orlin::DriveList;
using orlin::FolderList;
using orlin::forms;
using orlin::MessageIcon;
using orlin::accessories::frmcopy;

using orlin::testing::control;
using orlin::testing::entries;
using orlin::testing::OpenWatch;
using orlin::testing::readFile;
using orlin::testing::someBytes;
using orlin::testing::Stick;
using orlin::testing::writeFile;

namespace {

const QString kFailure = QStringLiteral("First tell Orlin File Copy the file you want it to copy");

// A folder's entries as the bytes of their names: a name that is not UTF-8
// reads back exactly as it was written.
QByteArrayList rawEntries(const QString& folder) {
  QByteArrayList names;
  DIR* listing = ::opendir(QFile::encodeName(folder).constData());
  if (!listing) return {QByteArrayLiteral("(no folder)")};
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names.append(name);
  }
  ::closedir(listing);
  std::sort(names.begin(), names.end());
  return names;
}

bool writeRaw(const QByteArray& path, const QByteArray& content) {
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
  return ::close(fd) == 0 && written;
}

QByteArray readRaw(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QByteArrayLiteral("(unreadable)");
  QByteArray content;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) content.append(buffer, got);
  ::close(fd);
  return content;
}

// Takes away the superuser's right to write anywhere while it lives, so that
// folder permissions hold for tests run as root. Threads started meanwhile
// (the copy's) inherit the reduced rights.
class WithoutOverride {
 public:
  WithoutOverride() {
    if (::geteuid() != 0) return;
    header_.version = _LINUX_CAPABILITY_VERSION_3;
    if (::syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutOverride() {
    if (dropped_) ::syscall(SYS_capset, &header_, saved_);
  }
  WithoutOverride(const WithoutOverride&) = delete;
  WithoutOverride& operator=(const WithoutOverride&) = delete;

 private:
  __user_cap_header_struct header_{};
  __user_cap_data_struct saved_[2]{};
  bool dropped_ = false;
};

// Lets files of this process grow to `bytes` at most while it lives, as a full
// disk would; writes beyond fail instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// A file of another type than a plain one, made for a test where it may be:
// a pipe, a character device (a node of the test's own where it may make one,
// so that nobody else's opens count; else a link to a device), a listening
// socket, or a folder with a file in it.
class SpecialFile {
 public:
  SpecialFile(mode_t type, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (type) {
      case S_IFIFO:
        valid_ = ::mkfifo(name.constData(), 0600) == 0;
        break;
      case S_IFCHR:
        valid_ = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 7)) == 0 ||
                 QFile::link(QStringLiteral("/dev/full"), path);
        break;
      case S_IFSOCK: {
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
        valid_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        break;
      }
      case S_IFDIR: {
        QFile inside(path + QStringLiteral("/inside"));
        valid_ = QDir().mkdir(path) && inside.open(QIODevice::WriteOnly) && inside.write("x") == 1;
        break;
      }
    }
  }
  ~SpecialFile() {
    if (socket_ >= 0) ::close(socket_);
  }
  SpecialFile(const SpecialFile&) = delete;
  SpecialFile& operator=(const SpecialFile&) = delete;

  bool isValid() const { return valid_; }

 private:
  bool valid_ = false;
  int socket_ = -1;
};

// What spoils a copy that must fail; each case sets one.
struct Spoiled {
  bool fileChosen = true;
  bool ontoItself = false;      // the folder is the source's own
  bool targetExists = false;    // a file of the source's name is there
  bool readOnlyFolder = false;  // for the superuser too
  bool sourceRemoved = false;   // after it was chosen
  rlim_t diskSpace = 0;         // files may grow to this many bytes; 0: no limit
  bool smallDisk = false;       // the folder is a file system too small for the file
};

// A file system of `bytes` mounted over `folder` while it lives, where the
// test may mount one.
class SmallDisk {
 public:
  SmallDisk(const QString& folder, int bytes) : folder_(QFile::encodeName(folder)) {
    mounted_ = ::mount("orlin-small", folder_.constData(), "tmpfs", 0,
                       QByteArray("size=" + QByteArray::number(bytes)).constData()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.constData(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool isMounted() const { return mounted_; }

 private:
  QByteArray folder_;
  bool mounted_ = false;
};

// The suite's partial files are hidden and end in ".part".
bool isPartialName(const QByteArray& name) {
  return name.startsWith('.') && name.endsWith(".part") && QString::fromUtf8(name).toUtf8() == name;
}

}  // namespace

Q_DECLARE_METATYPE(Spoiled)

class tst_FileCopy : public QObject {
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
    // A name of its own, so that a copy into the real root folder cannot meet
    // another file.
    source = work->filePath(
        QStringLiteral("from/orlin-filecopy-%1.bin").arg(QCoreApplication::applicationPid()));
    writeFile(source, someBytes(64 * 1024 + 7));
  }
  void cleanup() {
    program.reset();
    QDir::setCurrent(folderBefore);
    if (!rootCopy.isEmpty()) QFile::remove(rootCopy);
    rootCopy.clear();
    // By the bytes of the names: QTemporaryDir leaves a name that is not
    // UTF-8 behind.
    ::nftw(
        QFile::encodeName(work->path()).constData(),
        [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
    work.reset();
  }

  void freshWindowIsEmptyOnTheCurrentFolder() {
    frmcopy& window = forms().show<frmcopy>();
    QCOMPARE(control<FolderList>(&window, "Dir1")->path(), QDir::toNativeSeparators(work->path()));
    QCOMPARE(control<DriveList>(&window, "Drive1")->drive(), QStorageInfo(work->path()).rootPath());
    QVERIFY(control<QLineEdit>(&window, "Text2")->text().isEmpty());
    QVERIFY(control<QLabel>(&window, "Label1")->text().isEmpty());
    QCOMPARE(window.focusWidget(), control(&window, "Command1"));
  }

  // The status line follows every change of folder and file, and only an
  // opened folder counts, not a highlighted one.
  void statusLineFollowsFolderAndFile() {
    frmcopy& window = forms().show<frmcopy>();
    auto* folders = control<FolderList>(&window, "Dir1");
    auto* status = control<QLabel>(&window, "Label1");
    const QString to = QDir::toNativeSeparators(work->filePath(QStringLiteral("to")));

    QTreeWidgetItem* toItem =
        folders->findItems(QStringLiteral("to"), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    QVERIFY(toItem);
    const QRect place = folders->visualItemRect(toItem);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, place.center());
    QVERIFY(status->text().isEmpty());
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, place.center());
    QCOMPARE(status->text(), QStringLiteral("Copying  to ") + to);

    chooseFile(&window, source);
    QCOMPARE(control<QLineEdit>(&window, "Text2")->text(), QDir::toNativeSeparators(source));
    QCOMPARE(status->text(), QStringLiteral("Copying ") + QFileInfo(source).fileName() +
                                 QStringLiteral(" to ") + to);
  }

  void aDialogThatFailsEmptiesTheFileBox() {
    frmcopy& window = forms().show<frmcopy>();
    chooseFile(&window, source);
    const QString status = control<QLabel>(&window, "Label1")->text();
    program->host().fileDialogFails = true;
    QTest::mouseClick(control<QPushButton>(&window, "Command2"), Qt::LeftButton);
    QVERIFY(control<QLineEdit>(&window, "Text2")->text().isEmpty());
    QCOMPARE(control<QLabel>(&window, "Label1")->text(), status);
    QVERIFY(program->host().messages.isEmpty());
  }

  // Another drive moves the folder list there; one that cannot be read
  // leaves both lists where they were and says so.
  void choosingADrive() {
    frmcopy& window = forms().show<frmcopy>();
    auto* drives = control<DriveList>(&window, "Drive1");
    auto* folders = control<FolderList>(&window, "Dir1");
    const QString standIn = work->filePath(QStringLiteral("to"));
    drives->addItem(QStringLiteral("Stand-in"), standIn);
    drives->addItem(QStringLiteral("Empty drive"), work->filePath(QStringLiteral("absent")));
    drives->setFocus();

    QTest::keyClick(drives, Qt::Key_Down);  // the stand-in
    QCOMPARE(folders->path(), QDir::toNativeSeparators(standIn));
    QCOMPARE(control<QLabel>(&window, "Label1")->text(),
             QStringLiteral("Copying  to ") + QDir::toNativeSeparators(standIn));

    QTest::keyClick(drives, Qt::Key_End);  // the empty drive
    QCOMPARE(program->host().messages.size(), 1);
    QVERIFY(program->host().messages[0].text.contains(QLatin1String("Empty drive")));
    QCOMPARE(program->host().messages[0].icon, MessageIcon::Error);
    QCOMPARE(folders->path(), QDir::toNativeSeparators(standIn));
    QCOMPARE(drives->drive(), QStorageInfo(standIn).rootPath());
    QVERIFY(forms().isLoaded<frmcopy>());
  }

  void versionLabelShowsTheMakersNotice() {
    frmcopy& window = forms().show<frmcopy>();
    QTest::mouseClick(control(&window, "Label2"), Qt::LeftButton);
    QCOMPARE(program->host().messages.size(), 1);
    QVERIFY(program->host().messages[0].text.contains(QLatin1String("2001-2002")));
    QCOMPARE(program->host().messages[0].title, QStringLiteral("Orlin Vestra"));
    QCOMPARE(program->host().messages[0].icon, MessageIcon::None);
  }

  // "&Quit" unloads the window and forgets the chosen file.
  void quitForgetsTheChoice() {
    frmcopy& window = forms().show<frmcopy>();
    chooseFile(&window, source);
    QTest::mouseClick(control(&window, "Label4"), Qt::LeftButton);
    QVERIFY(!forms().isLoaded<frmcopy>());

    frmcopy& fresh = forms().show<frmcopy>();
    QVERIFY(control<QLineEdit>(&fresh, "Text2")->text().isEmpty());
    QTest::mouseClick(control<QPushButton>(&fresh, "Command1"), Qt::LeftButton);
    QTRY_COMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].text, kFailure);
  }

  // Copies that land whole under the source's own name, however the file
  // was chosen: a cancelled dialog keeps the choice, and what is typed into
  // the file box afterwards is not what gets copied.
  void copySucceeds_data() {
    QTest::addColumn<int>("cancels");
    QTest::addColumn<QString>("typed");
    QTest::newRow("copied") << 0 << QString();
    QTest::newRow("cancel after a choice keeps it") << 1 << QString();
    QTest::newRow("typing into the file box changes nothing")
        << 0 << QStringLiteral("elsewhere.bin");
  }
  void copySucceeds() {
    QFETCH(int, cancels);
    QFETCH(QString, typed);
    const QString to = work->filePath(QStringLiteral("to"));
    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, source);
    auto* box = control<QLineEdit>(&window, "Text2");
    for (int i = 0; i < cancels; ++i) {
      chooseFile(&window, QString());
      QCOMPARE(box->text(), QDir::toNativeSeparators(source));
    }
    if (!typed.isEmpty()) {
      box->clear();
      QTest::keyClicks(box, work->filePath(typed));
    }
    copyAndExpectWhole(&window, to);
  }

  // Into the top of a drive: the file system's root where the test may write
  // there, reached through the folder list; else a stand-in drive's.
  void copiesIntoADrivesRoot() {
    frmcopy& window = forms().show<frmcopy>();
    auto* folders = control<FolderList>(&window, "Dir1");
    QString target = work->filePath(QStringLiteral("to"));
    if (QFileInfo(QStringLiteral("/")).isWritable()) {
      target = QStringLiteral("/");
      rootCopy = QDir(target).filePath(QFileInfo(source).fileName());
      // The top of the folder list is the file system's root.
      QTreeWidgetItem* top = folders->topLevelItem(0);
      const QPoint place = folders->visualItemRect(top).center();
      QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, place);
      QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, place);
    } else {
      auto* drives = control<DriveList>(&window, "Drive1");
      drives->addItem(QStringLiteral("Stand-in"), target);
      drives->setFocus();
      QTest::keyClick(drives, Qt::Key_End);
    }
    QCOMPARE(folders->path(), QDir::toNativeSeparators(target));
    chooseFile(&window, source);
    copyAndExpectWhole(&window, target);
  }

  // Copies that fail: each row spoils one thing. The copy itself fails,
  // rather than the window refusing to start it; the window says so once,
  // and nothing is lost or left half-written.
  void copyFails_data() {
    QTest::addColumn<Spoiled>("spoiled");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no file chosen")
        << Spoiled{.fileChosen = false} << QStringLiteral("No file was chosen to copy.");
    QTest::newRow("onto itself") << Spoiled{.ontoItself = true}
                                 << QStringLiteral("/from/FILE already exists.");
    QTest::newRow("existing file is kept")
        << Spoiled{.targetExists = true} << QStringLiteral("/to/FILE already exists.");
    QTest::newRow("read-only folder") << Spoiled{.readOnlyFolder = true}
                                      << QStringLiteral("/to cannot be written: Permission denied");
    QTest::newRow("vanished source")
        << Spoiled{.sourceRemoved = true}
        << QStringLiteral("/from/FILE cannot be read: No such file or directory");
    QTest::newRow("file size limit")
        << Spoiled{.diskSpace = 16 * 1024}
        << QStringLiteral("/from/FILE could not be copied: File too large");
    QTest::newRow("disk too small") << Spoiled{.smallDisk = true}
                                    << QStringLiteral(
                                           "/from/FILE takes 64.01 KiB, more than the 32.00 KiB "
                                           "free in TO.");
  }
  void copyFails() {
    QFETCH(Spoiled, spoiled);
    QFETCH(QString, reason);
    const QByteArray original = readFile(source);
    const QString to =
        work->filePath(spoiled.ontoItself ? QStringLiteral("from") : QStringLiteral("to"));
    std::optional<SmallDisk> small;
    if (spoiled.smallDisk) {
      small.emplace(to, 32 * 1024);
      if (!small->isMounted()) QSKIP("a small file system needs the right to mount one");
    }
    frmcopy& window = forms().show<frmcopy>();
    const QSize designed = window.size();
    QVERIFY(chooseFolder(&window, to));
    if (spoiled.fileChosen) chooseFile(&window, source);

    const QString copyPath = QDir(to).filePath(QFileInfo(source).fileName());
    const QByteArray existing = someBytes(100);
    if (spoiled.targetExists) writeFile(copyPath, existing);
    if (spoiled.sourceRemoved) QVERIFY(QFile::remove(source));
    if (spoiled.readOnlyFolder)
      QVERIFY(QFile::setPermissions(to, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = entries(to);
    bool finished = false;
    {
      std::optional<WithoutOverride> readOnly;
      if (spoiled.readOnlyFolder) readOnly.emplace();
      std::optional<FileSizeLimit> full;
      if (spoiled.diskSpace > 0) full.emplace(spoiled.diskSpace);
      finished = copyFinishes(&window);
    }
    if (spoiled.readOnlyFolder)
      QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(finished);

    // The window's message, then a beep.
    expectFailedOnce();
    const auto& recorded = program->host();
    QCOMPARE(recorded.messages[0].title, QStringLiteral("Orlin File Copy"));
    QCOMPARE(recorded.messages[0].icon, MessageIcon::Error);
    QCOMPARE(recorded.messages[0].beepsBefore, 0);
    // The real reason in the status line, inside the window as designed.
    reason.replace(QLatin1String("FILE"), QFileInfo(source).fileName())
        .replace(QLatin1String("TO"), to);
    const QString status = control<QLabel>(&window, "Label1")->text();
    QVERIFY2(status.endsWith(reason), qPrintable(status));
    QCOMPARE(window.size(), designed);
    // Nothing new in the folder, not even a temporary file.
    QCOMPARE(entries(to), before);
    if (spoiled.targetExists) QVERIFY(readFile(copyPath) == existing);
    if (!spoiled.sourceRemoved) QVERIFY(readFile(source) == original);
    // Choosing again shows what will be copied where.
    if (spoiled.fileChosen && !spoiled.sourceRemoved) {
      chooseFile(&window, source);
      QVERIFY(control<QLabel>(&window, "Label1")->text().startsWith(QLatin1String("Copying ")));
    }
  }

  // A large copy stopped by unloading its window: by "&Quit" or by the
  // close box. It leaves nothing in the folder, and a stopped copy reports
  // nothing once its window is gone.
  void copyInterrupted_data() {
    QTest::addColumn<bool>("byQuit");
    QTest::addColumn<bool>("onStick");
    QTest::newRow("quit during a large copy") << true << false;
    QTest::newRow("closing during a large copy") << false << false;
    QTest::newRow("quit during a large copy onto a stick") << true << true;
    QTest::newRow("closing during a large copy onto a stick") << false << true;
  }
  void copyInterrupted() {
    QFETCH(bool, byQuit);
    QFETCH(bool, onStick);
    {
      // Sparse: it costs no disk, yet takes seconds to copy.
      QFile file(source);
      QVERIFY(file.resize(kLarge));
    }
    const QString to = work->filePath(QStringLiteral("to"));
    std::optional<Stick> stick;
    if (onStick) {
      stick.emplace(to);
      if (!stick->isMounted()) QSKIP(qPrintable(stick->whyNot()));
    }
    QPointer<frmcopy> window = &forms().show<frmcopy>();
    QVERIFY(chooseFolder(window, to));
    chooseFile(window, source);
    const QStringList before = entries(to);
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    // Under way: the status line shows how far.
    QTRY_VERIFY(control<QLabel>(window, "Label1")->text().endsWith(QLatin1String("%)")));
    if (byQuit)
      QTest::mouseClick(control(window, "Label4"), Qt::LeftButton);
    else
      window->close();
    QTRY_VERIFY(window.isNull());

    const auto& recorded = program->host();
    QCOMPARE(recorded.messages.size(), 0);
    QCOMPARE(recorded.beeps, 0);
    QCOMPARE(recorded.copyFailures.size(), 0);
    // A partial file on the stick goes at the stopped copy's next step.
    QTRY_COMPARE(entries(to), before);
    QCOMPARE(QFileInfo(source).size(), kLarge);
  }

  // Names of files from elsewhere, shown exactly as they are (never as
  // markup, never cut) and copied under their very bytes.
  void hostileNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("markup") << QByteArray("<u>orlin notes.txt");
    // PIPE stands for a pipe of the test's own: were the name taken as markup,
    // the label would open it and wait for good.
    QTest::newRow("image from a pipe") << QByteArray("<img src=\"PIPE\">.txt");
    QTest::newRow("image from /dev/zero") << QByteArray("<img src=\"&#47;dev&#47;zero\">.txt");
    QTest::newRow("line break") << QByteArray("two\nlines.txt");
    QTest::newRow("not UTF-8") << QByteArray("caf\xE9 \xFF\xFE.txt");
    QTest::newRow("leading colon") << QByteArray(":notes.txt");
    QTest::newRow("255 bytes") << QByteArray(251, 'n') + ".txt";
    QTest::newRow("placeholders") << QByteArray("100%1 %3.txt");
    QTest::newRow("ampersands") << QByteArray("Tom & Jerry && &Co.txt");
  }
  void hostileNames() {
    QFETCH(QByteArray, name);
    if (name.contains("PIPE")) {
      const QByteArray pipe = QFile::encodeName(work->filePath(QStringLiteral("pipe")));
      QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
      name.replace("PIPE", QByteArray(pipe).replace("/", "&#47;"));
    }
    const QString to = work->filePath(QStringLiteral("to"));
    const QByteArray from = QFile::encodeName(work->filePath(QStringLiteral("from"))) + '/' + name;
    const QByteArray content = someBytes(70000);
    QVERIFY(writeRaw(from, content));

    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, QFile::decodeName(from));

    auto* status = control<QLabel>(&window, "Label1");
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QCOMPARE(status->text(), QStringLiteral("Copying ") + QFile::decodeName(name) +
                                 QStringLiteral(" to ") + QDir::toNativeSeparators(to));
    QCOMPARE(control<QLineEdit>(&window, "Text2")->text(), QFile::decodeName(from));
    QCOMPARE(status->grab().toImage(), orlin::testing::drawnAsItIs(*status, status->text()));

    QVERIFY(copyFinishes(&window));
    QCOMPARE(program->host().copyFailures, QStringList());
    QCOMPARE(program->host().messages.size(), 0);
    QCOMPARE(rawEntries(to), QByteArrayList{name});
    QVERIFY(readRaw(QFile::encodeName(to) + '/' + name) == content);
    expectAnswering(&window);
  }

  // Sources that are no plain file: each ends in the window's message, never
  // in a wait, and is never even opened; the target folder stays empty.
  void specialSources_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("pipe") << int(S_IFIFO);
    QTest::newRow("character device") << int(S_IFCHR);
    QTest::newRow("socket") << int(S_IFSOCK);
    QTest::newRow("folder") << int(S_IFDIR);
  }
  void specialSources() {
    QFETCH(int, type);
    const QString to = work->filePath(QStringLiteral("to"));
    const QString path = work->filePath(QStringLiteral("from/special.txt"));
    const SpecialFile special(mode_t(type), path);
    QVERIFY(special.isValid());
    OpenWatch watch(path);
    QVERIFY(watch.isValid());

    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, path);
    QVERIFY(copyFinishes(&window, 60000));
    expectFailedOnce();
    QCOMPARE(rawEntries(to), QByteArrayList());
    QVERIFY2(!watch.opened(), "the source was opened");
    expectAnswering(&window);
  }

  // A kernel file says its size is 0 yet has text: the copy holds the text.
  void copiesAKernelFileOfSizeZero() {
    const QString to = work->filePath(QStringLiteral("to"));
    const QByteArray expected = readRaw("/proc/version");
    QVERIFY(!expected.isEmpty());

    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, QStringLiteral("/proc/version"));
    QVERIFY(copyFinishes(&window, 60000));
    QCOMPARE(program->host().copyFailures, QStringList());
    QCOMPARE(program->host().messages.size(), 0);
    QCOMPARE(rawEntries(to), QByteArrayList{"version"});
    QVERIFY(readRaw(QFile::encodeName(to + QStringLiteral("/version"))) == expected);
    expectAnswering(&window);
  }

  // A large copy whose source shrinks or grows, or whose target folder goes,
  // while it runs: the window's message, never a wait, nothing partial left.
  void changesDuringTheCopy_data() {
    QTest::addColumn<qint64>("resizeTo");  // the source's new size; 0 leaves it
    QTest::addColumn<bool>("removeTarget");
    QTest::newRow("shrinks while copied") << qint64(1 << 20) << false;
    QTest::newRow("grows while copied") << kLarge + 4096 << false;
    QTest::newRow("target folder removed") << qint64(0) << true;
  }
  void changesDuringTheCopy() {
    QFETCH(qint64, resizeTo);
    QFETCH(bool, removeTarget);
    {
      // Sparse: it costs no disk, yet takes seconds to copy.
      QFile file(source);
      QVERIFY(file.resize(kLarge));
    }
    const QString to = work->filePath(QStringLiteral("to"));
    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, source);
    auto* copyButton = control<QPushButton>(&window, "Command1");
    QTest::mouseClick(copyButton, Qt::LeftButton);
    QTRY_VERIFY(control<QLabel>(&window, "Label1")->text().endsWith(QLatin1String("%)")));
    if (resizeTo > 0) {
      QFile file(source);
      QVERIFY(file.resize(resizeTo));
    }
    if (removeTarget) QVERIFY(QDir(to).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(copyButton->isEnabled(), 60000);

    expectFailedOnce();
    if (removeTarget)
      QCOMPARE(rawEntries(work->path()), QByteArrayList{"from"});
    else
      QCOMPARE(rawEntries(to), QByteArrayList());
    expectAnswering(&window);
  }

  // The copy gets the source's permissions less the umask, as cp gives them,
  // and keeps its modification time to the nanosecond.
  void keepsPermissionsAndTime_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    QTest::newRow("rw-r--r--") << 0644 << 022 << 0644;
    QTest::newRow("rw-rw-rw- less 022") << 0666 << 022 << 0644;
    QTest::newRow("rwxr-xr-x less 027") << 0755 << 027 << 0750;
    QTest::newRow("read-only") << 0444 << 022 << 0444;
    QTest::newRow("private umask") << 0666 << 077 << 0600;
    QTest::newRow("set-user-ID is not handed on") << 04755 << 022 << 0755;
  }
  void keepsPermissionsAndTime() {
    QFETCH(int, mode);
    QFETCH(int, mask);
    QFETCH(int, expected);
    const QByteArray from = QFile::encodeName(source);
    QCOMPARE(::chmod(from.constData(), mode_t(mode)), 0);
    const timespec times[2] = {{1015245296, 0}, {1015245296, 123456789}};  // 4 March 2002
    QCOMPARE(::utimensat(AT_FDCWD, from.constData(), times, 0), 0);
    const mode_t previous = ::umask(mode_t(mask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });

    const QString to = work->filePath(QStringLiteral("to"));
    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, source);
    QVERIFY(copyFinishes(&window));
    QCOMPARE(program->host().copyFailures, QStringList());

    struct stat copied {};
    QCOMPARE(::stat(QFile::encodeName(QDir(to).filePath(QFileInfo(source).fileName())).constData(),
                    &copied),
             0);
    QCOMPARE(int(copied.st_mode & 07777), expected);
    QCOMPARE(copied.st_mtim.tv_sec, times[1].tv_sec);
    QCOMPARE(copied.st_mtim.tv_nsec, times[1].tv_nsec);
  }

  // A program that ends in mid-copy (Quit) leaves nothing in the target
  // folder, on any file system; a killed one leaves nothing where the file
  // system has unnamed files, and elsewhere (a memory stick, a network
  // share) a hidden partial file that the next copy into the folder removes.
  void programEndsInMidCopy_data() {
    QTest::addColumn<QByteArray>("how");
    QTest::addColumn<bool>("onStick");
    QTest::newRow("quit") << QByteArray("quit") << false;
    QTest::newRow("quit, memory stick") << QByteArray("quit") << true;
    QTest::newRow("killed") << QByteArray("kill") << false;
    QTest::newRow("killed, memory stick") << QByteArray("kill") << true;
  }
  void programEndsInMidCopy() {
    QFETCH(QByteArray, how);
    QFETCH(bool, onStick);
    {
      // Sparse: it costs no disk, yet takes seconds to copy.
      QFile file(source);
      QVERIFY(file.resize(kLarge));
    }
    QString to = work->filePath(QStringLiteral("to"));
    std::optional<Stick> stick;
    if (onStick) {
      stick.emplace(to);
      if (!stick->isMounted()) QSKIP(qPrintable(stick->whyNot()));
    }
    const QByteArray left = copyInAnotherProgram(source, to + QStringLiteral("/copy.bin"), how);
    QVERIFY(!left.startsWith("(error)"));
    if (how == "quit" || !onStick) {
      QCOMPARE(rawEntries(to), QByteArrayList());
      return;
    }
    // Killed on the stick: one hidden partial file, of a name the stick took.
    QCOMPARE(rawEntries(to).size(), 1);
    QVERIFY2(isPartialName(rawEntries(to).value(0)), rawEntries(to).value(0).constData());
    const QString small = work->filePath(QStringLiteral("from/next.txt"));
    writeFile(small, "next");
    QCOMPARE(copyHere(small, to + QStringLiteral("/next.txt")), QString());
    QCOMPARE(rawEntries(to), QByteArrayList{"next.txt"});
  }

  // Names that a stick takes only as valid UTF-8: a hidden partial file of
  // the name's start is cut at a character, never inside one.
  void namesOnAStick_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("121 bytes of Japanese") << QString(39, QChar(0x65E5)) + QStringLiteral(".txt");
    QTest::newRow("four-byte characters")
        << QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(30);
    QTest::newRow("combining marks")
        << QStringLiteral("e\u0301").repeated(40) + QStringLiteral(".txt");
    QTest::newRow("two-byte at the cut") << QStringLiteral("a") + QString(60, QChar(0xE9));
    QTest::newRow("plain") << QStringLiteral("notes.txt");
  }
  void namesOnAStick() {
    QFETCH(QString, name);
    const QString to = work->filePath(QStringLiteral("to"));
    Stick stick(to);
    if (!stick.isMounted()) QSKIP(qPrintable(stick.whyNot()));
    const QString from = work->filePath(QStringLiteral("from/")) + name;
    const QByteArray content = someBytes(70000);
    writeFile(from, content);

    frmcopy& window = forms().show<frmcopy>();
    QVERIFY(chooseFolder(&window, to));
    chooseFile(&window, from);
    QVERIFY(copyFinishes(&window));
    QCOMPARE(program->host().copyFailures, QStringList());
    QCOMPARE(rawEntries(to), QByteArrayList{name.toUtf8()});
    QVERIFY(readFile(to + QLatin1Char('/') + name) == content);
  }

  // A later copy removes only the suite's own partial files that no copy
  // holds: nothing of a similar name, and no link, folder or pipe of the
  // very name, whatever it points at.
  void onlyAbandonedPartialFilesGo_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("removed");
    QTest::newRow("abandoned partial file") << QStringLiteral("file") << true;
    QTest::newRow("held by a copy under way") << QStringLiteral("locked") << false;
    QTest::newRow("symbolic link to a file") << QStringLiteral("symlink") << false;
    QTest::newRow("second name of a file") << QStringLiteral("hard link") << false;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
    QTest::newRow("pipe") << QStringLiteral("pipe") << false;
    QTest::newRow("name altered") << QStringLiteral("altered") << false;
    QTest::newRow("another program's download") << QStringLiteral("download") << false;
    QTest::newRow("another user's file of that name") << QStringLiteral("stranger") << false;
  }
  void onlyAbandonedPartialFilesGo() {
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    QByteArray name = abandonedPartialName();
    if (name.isEmpty()) QSKIP("no partial file without a memory stick to leave it on");
    if (kind == QLatin1String("altered"))
      name[name.size() - 6] = name.endsWith("0.part") ? '1' : '0';
    if (kind == QLatin1String("download"))
      name = "." + QFileInfo(source).fileName().toUtf8() + ".x1y2z3.part";
    const QString to = work->filePath(QStringLiteral("to"));
    const QByteArray path = QFile::encodeName(to) + '/' + name;
    const QString kept = work->filePath(QStringLiteral("from/kept.txt"));
    writeFile(kept, "kept");
    int held = -1;
    const auto release = qScopeGuard([&held] {
      if (held >= 0) ::close(held);
    });
    if (kind == QLatin1String("symlink")) {
      QCOMPARE(::symlink(QFile::encodeName(kept).constData(), path.constData()), 0);
    } else if (kind == QLatin1String("hard link")) {
      QCOMPARE(::link(QFile::encodeName(kept).constData(), path.constData()), 0);
    } else if (kind == QLatin1String("folder")) {
      QCOMPARE(::mkdir(path.constData(), 0700), 0);
    } else if (kind == QLatin1String("pipe")) {
      QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    } else {
      QVERIFY(writeRaw(path, "partial"));
      if (kind == QLatin1String("stranger")) {
        if (::geteuid() != 0) QSKIP("a file of another user's needs root to make");
        QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
      }
      if (kind == QLatin1String("locked")) {
        held = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
        QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
      }
    }
    OpenWatch watch(QFile::decodeName(path));

    QCOMPARE(copyHere(source, to + QStringLiteral("/copy.bin")), QString());
    QByteArrayList expected{"copy.bin"};
    if (!removed) expected.append(name);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(rawEntries(to), expected);
    QVERIFY(readFile(kept) == "kept");
    if (kind == QLatin1String("pipe")) QVERIFY2(!watch.opened(), "the pipe was opened");
  }

  // A drive that does not answer (a network share whose server is gone)
  // never holds the window: it is listed as not answering, choosing it says
  // the drive cannot be read, and its folders are not waited on.
  void deadShareNeverHoldsTheWindow() {
    const QString mountPoint =
        QStringLiteral("/mnt/orlin-dead-%1").arg(QCoreApplication::applicationPid());
    if (!QDir().mkpath(mountPoint)) QSKIP("a drive of the test's own needs a folder in /mnt");
    const auto removeMountPoint = qScopeGuard([&] { QDir().rmdir(mountPoint); });
    std::optional<Stick> share(std::in_place, mountPoint);
    if (!share->isMounted()) QSKIP(qPrintable(share->whyNot()));
    share->hang(true);
    // Brings the share back after a while in any case, so that a window that
    // waits on it fails here instead of hanging.
    std::atomic<bool> done{false};
    std::atomic<bool> byWatchdog{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 600 && !done; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!done) {
        byWatchdog = true;
        share->hang(false);
      }
    });
    const auto bringBack = qScopeGuard([&] {
      done = true;
      watchdog.join();
      share.reset();
    });

    for (int opening = 0; opening < 2; ++opening) {
      frmcopy& window = forms().show<frmcopy>();
      auto* drives = control<DriveList>(&window, "Drive1");
      auto* folders = control<FolderList>(&window, "Dir1");
      const int dead = drives->findData(mountPoint);
      QVERIFY(dead >= 0);
      QCOMPARE(drives->itemText(dead), QStringLiteral("orlin-dead-%1 (%2, not answering)")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(mountPoint));
      expectAnswering(&window);
      program->host().messages.clear();

      // The user moves to the dead drive with the arrow key.
      drives->setCurrentIndex(dead - 1);
      const QString folderBefore = folders->path();
      drives->setFocus();
      QTest::keyClick(drives, Qt::Key_Down);
      QCOMPARE(program->host().messages.size(), 1);
      QVERIFY2(program->host().messages[0].text.contains(mountPoint),
               qPrintable(program->host().messages[0].text));
      QCOMPARE(folders->path(), folderBefore);
      const orlin::Result<> opened = folders->setPath(mountPoint);
      QVERIFY(!opened);
      QCOMPARE(
          opened.error(),
          QStringLiteral("The folder %1 does not answer; try again in a while.").arg(mountPoint));
      expectAnswering(&window);
      forms().unload(&window);
      program->host().messages.clear();
    }
    QVERIFY2(!byWatchdog, "the window waited on the dead share");
  }

  // Without /proc a source cannot be reopened as the very file looked at:
  // it is refused rather than opened again by its name, which by then may
  // name a pipe or a device.
  void withoutProcNothingIsOpenedByName_data() {
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<QString>("said");
    QTest::newRow("plain file") << false
                                << QStringLiteral("cannot be read: Operation not supported");
    QTest::newRow("pipe") << true << QStringLiteral("is not a plain file, so it was not copied.");
  }
  void withoutProcNothingIsOpenedByName() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer itself needs /proc");
#endif
    QFETCH(bool, pipe);
    QFETCH(QString, said);
    const QString from = work->filePath(QStringLiteral("from/pipe"));
    if (pipe) QCOMPARE(::mkfifo(QFile::encodeName(from).constData(), 0600), 0);
    const QString copied = pipe ? from : source;
    OpenWatch watch(copied);
    QProcess child;
    child.start(
        QStringLiteral("unshare"),
        {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
         QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
         QStringLiteral("mount -t tmpfs none /proc && exec \"$0\" \"$@\""),
         QCoreApplication::applicationDirPath() + QStringLiteral("/filecopy_killed"), copied,
         work->filePath(QStringLiteral("to/copy.bin")), QStringLiteral("finish")});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    if (!output.startsWith(QLatin1String("finished:")))
      QSKIP("a mount namespace without /proc needs the superuser");
    QVERIFY2(output.endsWith(said), qPrintable(output));
    QCOMPARE(rawEntries(work->filePath(QStringLiteral("to"))), QByteArrayList());
    if (pipe) QVERIFY2(!watch.opened(), "the pipe was opened");
  }

  // A copy stuck in the kernel (here its open is held by a permission check,
  // as a dead network share would hold it) never holds the window: "&Quit"
  // unloads it at once, and the copy, let go later, leaves nothing.
  void quitDuringAStuckCopy() {
    const int checker =
        ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_CLOEXEC);
    if (checker < 0) QSKIP("holding a file's opens needs CAP_SYS_ADMIN");
    const auto closeChecker = qScopeGuard([checker] { ::close(checker); });
    if (::fanotify_mark(checker, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD,
                        QFile::encodeName(source).constData()) != 0)
      QSKIP("this kernel has no permission checks on opens");

    QPointer<frmcopy> window = &forms().show<frmcopy>();
    QVERIFY(chooseFolder(window, work->filePath(QStringLiteral("to"))));
    chooseFile(window, source);
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    fanotify_event_metadata held{};
    bool isHeld = false;
    const auto heldOpen = [&] {
      if (!isHeld) isHeld = ::read(checker, &held, sizeof held) == ssize_t(sizeof held);
      return isHeld;
    };
    QTRY_VERIFY(heldOpen());

    // Lets the copy go after a while in any case, so that a window that
    // waits on it fails here instead of hanging.
    std::atomic<bool> answered{false};
    const auto letGo = [&] {
      if (answered.exchange(true)) return false;
      const fanotify_response response{held.fd, FAN_ALLOW};
      [[maybe_unused]] const ssize_t written = ::write(checker, &response, sizeof response);
      ::close(held.fd);
      return true;
    };
    std::atomic<bool> quitDone{false};
    std::atomic<bool> letGoByWatchdog{false};
    std::thread watchdog([&] {
      for (int i = 0; i < 300 && !quitDone; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!quitDone && letGo()) letGoByWatchdog = true;
    });
    QTest::mouseClick(control(window, "Label4"), Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    quitDone = true;
    watchdog.join();
    QVERIFY2(!letGoByWatchdog, "the window waited on the stuck copy");
    letGo();
    QCOMPARE(rawEntries(work->filePath(QStringLiteral("to"))), QByteArrayList());
    QCOMPARE(program->host().messages.size(), 0);
  }

 private:
  static constexpr qint64 kLarge = qint64(4) << 30;

  // Opens a folder in the folder list, as a double click does.
  static bool chooseFolder(frmcopy* window, const QString& folder) {
    auto* folders = control<FolderList>(window, "Dir1");
    return folders->setPath(folder) && folders->path() == QDir::toNativeSeparators(folder);
  }

  // "Browse", the file dialog answered with `answer` (empty: cancelled).
  void chooseFile(frmcopy* window, const QString& answer) {
    program->host().fileDialogAnswers << answer;
    QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
  }

  // "Copy", and whether the copy ended in time: the button is enabled again.
  static bool copyFinishes(frmcopy* window, int timeout = 20000) {
    auto* copyButton = control<QPushButton>(window, "Command1");
    QTest::mouseClick(copyButton, Qt::LeftButton);
    return QTest::qWaitFor([copyButton] { return copyButton->isEnabled(); }, timeout);
  }

  // Copies the chosen source into `folder` and expects the copy whole under
  // the source's name, nothing else new, the source unchanged and no word
  // from the window.
  void copyAndExpectWhole(frmcopy* window, const QString& folder) {
    const QByteArray original = readFile(source);
    const QString copyPath = QDir(folder).filePath(QFileInfo(source).fileName());
    QStringList after = entries(folder);
    after.append(QFileInfo(source).fileName());
    after.sort();
    QVERIFY(copyFinishes(window));

    const auto& recorded = program->host();
    QCOMPARE(recorded.messages.size(), 0);
    QCOMPARE(recorded.beeps, 0);
    QCOMPARE(recorded.copyFailures.size(), 0);
    QCOMPARE(entries(folder), after);
    QVERIFY(readFile(copyPath) == original);
    QVERIFY(readFile(source) == original);
    QCOMPARE(recorded.copies.size(), 1);
    QCOMPARE(recorded.copies[0], QDir::toNativeSeparators(source) + QStringLiteral(" -> ") +
                                     QDir::toNativeSeparators(copyPath));
  }

  // The copy failed once, and the window said so once, with a beep.
  void expectFailedOnce() {
    const auto& recorded = program->host();
    QCOMPARE(recorded.copyFailures.size(), 1);
    QCOMPARE(recorded.messages.size(), 1);
    QCOMPARE(recorded.messages[0].text, kFailure);
    QCOMPARE(recorded.beeps, 1);
  }

  // Copies `from` to `to` with a program of its own, which ends in mid-copy
  // as `how` says (quit or kill); what it printed, or "(error) ..." when it
  // did not go so.
  static QByteArray copyInAnotherProgram(const QString& from, const QString& to,
                                         const QByteArray& how) {
    QProcess child;
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/filecopy_killed"),
                {from, to, QString::fromLatin1(how)});
    if (!child.waitForStarted() || !child.waitForReadyRead(30000))
      return "(error) no copy under way";
    const QByteArray said = child.readLine();
    if (said != "copying\n") return "(error) " + said;
    if (how == "kill") child.kill();
    if (!child.waitForFinished(30000)) return "(error) did not end";
    return said + child.readAll();
  }

  // Copies `from` to `to` here and now; why it failed, if it did.
  static QString copyHere(const QString& from, const QString& to) {
    orlin::FileCopy copy(from, to);
    QSignalSpy finished(&copy, &orlin::FileCopy::finished);
    if (!finished.wait(60000)) return QStringLiteral("(no end)");
    const auto copied = finished.at(0).at(0).value<orlin::Result<>>();
    return copied ? QString() : copied.error();
  }

  // The name of a partial file that a killed copy left on a memory stick,
  // or nothing where no stick can be had.
  QByteArray abandonedPartialName() {
    static QByteArray name;
    if (!name.isEmpty()) return name;
    const QString to = work->filePath(QStringLiteral("stick"));
    if (!QDir().mkdir(to)) return {};
    Stick stick(to);
    if (!stick.isMounted()) return {};
    const QString large = work->filePath(QStringLiteral("large.bin"));
    QFile file(large);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(kLarge)) return {};
    file.close();
    copyInAnotherProgram(large, to + QStringLiteral("/copy.bin"), "kill");
    const QByteArrayList left = rawEntries(to);
    QFile::remove(large);
    if (left.size() == 1) name = left[0];
    return name;
  }

  // The window goes on answering: its version label still shows its notice.
  void expectAnswering(frmcopy* window) {
    const qsizetype before = program->host().messages.size();
    QTest::mouseClick(control(window, "Label2"), Qt::LeftButton);
    QCOMPARE(program->host().messages.size(), before + 1);
    QVERIFY(program->host().messages.last().text.contains(QLatin1String("2001-2002")));
  }

  std::optional<orlin::testing::TestProgram> program;
  std::optional<QTemporaryDir> work;
  QString folderBefore;
  QString source;
  QString rootCopy;
};

ORLIN_TEST_MAIN(tst_FileCopy)
#include "tst_filecopy.moc"
