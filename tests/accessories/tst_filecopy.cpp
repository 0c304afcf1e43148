// The file copy window: choosing a file and a folder, the status line, and
// copies that either land whole under the file's own name or fail with the
// window's message and a beep, losing nothing.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <optional>

#include "Controls.h"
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

namespace {

const QString kFailure = QStringLiteral("First tell Orlin File Copy the file you want it to copy");

QByteArray someBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator generator(size);
  for (char& byte : bytes) byte = char(generator.bounded(256));
  return bytes;
}

void writeFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(content), content.size());
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every entry of a folder, hidden ones included: a temporary file left
// behind shows here.
QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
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

}  // namespace

class tst_FileCopy : public QObject {
  Q_OBJECT

  enum Case {
    Copied,
    NoFileChosen,
    CancelAfterChoice,
    TypedIntoText2,
    DriveRoot,
    SameFolder,
    ExistingTarget,
    ReadOnlyTarget,
    VanishedSource,
    DiskFull,
    QuitDuringLargeCopy,
    CloseDuringLargeCopy,
  };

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

    program->host().fileDialogAnswers << source;
    QTest::mouseClick(control<QPushButton>(&window, "Command2"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>(&window, "Text2")->text(), QDir::toNativeSeparators(source));
    QCOMPARE(status->text(), QStringLiteral("Copying ") + QFileInfo(source).fileName() +
                                 QStringLiteral(" to ") + to);
  }

  void aDialogThatFailsEmptiesTheFileBox() {
    frmcopy& window = forms().show<frmcopy>();
    program->host().fileDialogAnswers << source;
    QTest::mouseClick(control<QPushButton>(&window, "Command2"), Qt::LeftButton);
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
    program->host().fileDialogAnswers << source;
    QTest::mouseClick(control<QPushButton>(&window, "Command2"), Qt::LeftButton);
    QTest::mouseClick(control(&window, "Label4"), Qt::LeftButton);
    QVERIFY(!forms().isLoaded<frmcopy>());

    frmcopy& fresh = forms().show<frmcopy>();
    QVERIFY(control<QLineEdit>(&fresh, "Text2")->text().isEmpty());
    QTest::mouseClick(control<QPushButton>(&fresh, "Command1"), Qt::LeftButton);
    QTRY_COMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].text, kFailure);
  }

  void copying_data() {
    QTest::addColumn<int>("what");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("copied") << int(Copied) << true;
    QTest::newRow("no file chosen") << int(NoFileChosen) << false;
    QTest::newRow("cancel after a choice keeps it") << int(CancelAfterChoice) << true;
    QTest::newRow("typing into the file box changes nothing") << int(TypedIntoText2) << true;
    QTest::newRow("into a drive's root") << int(DriveRoot) << true;
    QTest::newRow("onto itself") << int(SameFolder) << false;
    QTest::newRow("existing file is kept") << int(ExistingTarget) << false;
    QTest::newRow("read-only folder") << int(ReadOnlyTarget) << false;
    QTest::newRow("vanished source") << int(VanishedSource) << false;
    QTest::newRow("disk full") << int(DiskFull) << false;
    QTest::newRow("quit during a large copy") << int(QuitDuringLargeCopy) << false;
    QTest::newRow("closing during a large copy") << int(CloseDuringLargeCopy) << false;
  }
  void copying() {
    QFETCH(int, what);
    QFETCH(bool, succeeds);
    auto& recorded = program->host();
    QPointer<frmcopy> window = &forms().show<frmcopy>();
    auto* folders = control<FolderList>(window, "Dir1");
    auto* copyButton = control<QPushButton>(window, "Command1");
    const auto browse = [&](const QString& answer) {
      recorded.fileDialogAnswers << answer;
      QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
    };
    const bool large = what == QuitDuringLargeCopy || what == CloseDuringLargeCopy;
    if (large) {
      // Sparse: it costs no disk, yet takes seconds to copy.
      QFile file(source);
      QVERIFY(file.resize(qint64(4) << 30));
    }
    const QByteArray original = large ? QByteArray() : readFile(source);

    QString target = work->filePath(QStringLiteral("to"));
    if (what == DriveRoot) {
      if (QFileInfo(QStringLiteral("/")).isWritable()) {
        target = QStringLiteral("/");
        rootCopy = QDir(target).filePath(QFileInfo(source).fileName());
        // The top of the folder list is the file system's root.
        QTreeWidgetItem* top = folders->topLevelItem(0);
        const QPoint place = folders->visualItemRect(top).center();
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, place);
      } else {
        auto* drives = control<DriveList>(window, "Drive1");
        drives->addItem(QStringLiteral("Stand-in"), target);
        drives->setFocus();
        QTest::keyClick(drives, Qt::Key_End);
      }
    } else if (what == SameFolder) {
      target = work->filePath(QStringLiteral("from"));
    }
    if (what != DriveRoot) QVERIFY(folders->setPath(target));
    QCOMPARE(folders->path(), QDir::toNativeSeparators(target));

    if (what != NoFileChosen) browse(source);
    if (what == CancelAfterChoice) {
      browse(QString());
      QCOMPARE(control<QLineEdit>(window, "Text2")->text(), QDir::toNativeSeparators(source));
    }
    if (what == TypedIntoText2) {
      auto* box = control<QLineEdit>(window, "Text2");
      box->clear();
      QTest::keyClicks(box, work->filePath(QStringLiteral("elsewhere.bin")));
    }
    const QByteArray existing = someBytes(100);
    const QString copyPath = QDir(target).filePath(QFileInfo(source).fileName());
    if (what == ExistingTarget) writeFile(copyPath, existing);
    if (what == VanishedSource) QVERIFY(QFile::remove(source));
    if (what == ReadOnlyTarget)
      QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = entries(target);

    {
      std::optional<WithoutOverride> readOnly;
      if (what == ReadOnlyTarget) readOnly.emplace();
      std::optional<FileSizeLimit> full;
      if (what == DiskFull) full.emplace(16 * 1024);
      QTest::mouseClick(copyButton, Qt::LeftButton);
      if (large) {
        // Under way: the status line shows how far.
        QTRY_VERIFY(control<QLabel>(window, "Label1")->text().endsWith(QLatin1String("%)")));
        if (what == QuitDuringLargeCopy)
          QTest::mouseClick(control(window, "Label4"), Qt::LeftButton);
        else
          window->close();
        QTRY_VERIFY(window.isNull());
      } else {
        QTRY_VERIFY_WITH_TIMEOUT(copyButton->isEnabled(), 20000);
      }
    }
    if (what == ReadOnlyTarget)
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The window's answer: nothing on success, else its message, then a beep.
    if (succeeds || large) {
      QCOMPARE(recorded.messages.size(), 0);
      QCOMPARE(recorded.beeps, 0);
    } else {
      QCOMPARE(recorded.messages.size(), 1);
      QCOMPARE(recorded.messages[0].text, kFailure);
      QCOMPARE(recorded.messages[0].title, QStringLiteral("Orlin File Copy"));
      QCOMPARE(recorded.messages[0].icon, MessageIcon::Error);
      QCOMPARE(recorded.messages[0].beepsBefore, 0);
      QCOMPARE(recorded.beeps, 1);
    }

    // The copy itself failed, rather than the window refusing to start it; a
    // stopped copy reports nothing once its window is gone.
    QCOMPARE(recorded.copyFailures.size(), succeeds || large ? 0 : 1);

    // The files: the copy whole or nothing new, never a temporary file.
    QStringList after = before;
    if (succeeds) after.append(QFileInfo(source).fileName());
    after.sort();
    QStringList now = entries(target);
    now.sort();
    QCOMPARE(now, after);
    if (succeeds) QVERIFY(readFile(copyPath) == original);
    if (what == ExistingTarget) QVERIFY(readFile(copyPath) == existing);
    if (large)
      QCOMPARE(QFileInfo(source).size(), qint64(4) << 30);
    else if (what != VanishedSource)
      QVERIFY(readFile(source) == original);
    if (succeeds) {
      QCOMPARE(recorded.copies.size(), 1);
      QCOMPARE(recorded.copies[0], QDir::toNativeSeparators(source) + QStringLiteral(" -> ") +
                                       QDir::toNativeSeparators(copyPath));
    }
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
  std::optional<QTemporaryDir> work;
  QString folderBefore;
  QString source;
  QString rootCopy;
};

ORLIN_TEST_MAIN(tst_FileCopy)
#include "tst_filecopy.moc"
