// The real host's edges: message boxes, stand-ins for the designs' Windows
// programs, file copies that never lose or half-write a file, the clock format.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "Files.h"
#include "HostileNames.h"
#include "OpenWatch.h"
#include "TestMain.h"
#include "runtime/HostPrograms.h"
#include "runtime/Program.h"
#include "runtime/QtHost.h"

using namespace orlin;
using namespace orlin::testing;

namespace {

// Answers the next modal message box, keeping its title, text and icon.
struct SeenBox {
  // Each field starts at a value no box would report for these tests, so a box that never appears
  // leaves a Critical icon or a PlainText format unmatched and the comparison fails.
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat format = Qt::AutoText;
};
// The zero-delay shot fires inside the modal loop that msgBox and the host's calls run, so it
// finds the box as the active modal widget. seen is captured by reference and must outlive that
// call; a failed QVERIFY only leaves the lambda, and the test then fails on its own comparisons.
void answerNextBox(SeenBox& seen) {
  QTimer::singleShot(0, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    // Read before accept, which closes the box and ends the modal loop that the call under test is
    // blocked in.
    seen = {box->windowTitle(), box->text(), box->icon(), box->textFormat()};
    box->accept();
  });
}

}  // namespace

class tst_Host : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The title keeps its trailing blank; the first message row expects it back unchanged, so the
  // host must not trim it.
  void initTestCase() {
    Program::set(QStringLiteral("Orlin Settara "), {7, 0, 0});
    setHost(std::make_unique<QtHost>());
    pathBefore = qgetenv("PATH");
    folderBefore = QDir::currentPath();
  }
  // Runs after each test function, so a PATH or working folder set by one row never reaches the
  // next.
  void cleanup() {
    qputenv("PATH", pathBefore);
    QDir::setCurrent(folderBefore);
  }
  void cleanupTestCase() { setHost(nullptr); }

  // An empty title falls back to the program's title, and the error flag alone picks the Critical
  // icon.
  void messageBoxTitleAndIcon_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("shownIcon");
    QTest::newRow("program's title")
        << QString() << false << QStringLiteral("Orlin Settara ") << int(QMessageBox::NoIcon);
    QTest::newRow("given title, error icon")
        << QStringLiteral("Copy") << true << QStringLiteral("Copy") << int(QMessageBox::Critical);
  }
  void messageBoxTitleAndIcon() {
    QFETCH(QString, title);
    QFETCH(bool, error);
    QFETCH(QString, shownTitle);
    QFETCH(int, shownIcon);
    SeenBox seen;
    answerNextBox(seen);
    // Blocks until answerNextBox accepts the box.
    msgBox(QStringLiteral("Version 1.10a"), error ? MessageIcon::Error : MessageIcon::None, title);
    QCOMPARE(seen.title, shownTitle);
    QCOMPARE(seen.text, QStringLiteral("Version 1.10a"));
    QCOMPARE(int(seen.icon), shownIcon);
  }

  // Messages name files and drives: the box shows a name as it is.
  void messageBoxShowsNamesAsTheyAre_data() {
    // The picture is saved in scratch, a member, so the file still exists while every row built
    // from its path runs.
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = scratch.filePath(QStringLiteral("seen.png"));
    QVERIFY(picture.save(path));
    orlin::testing::addHostileNameRows(path);
  }
  void messageBoxShowsNamesAsTheyAre() {
    QFETCH(QString, name);
    SeenBox seen;
    answerNextBox(seen);
    msgBox(name, MessageIcon::Error);
    QCOMPARE(seen.text, name);
    // PlainText, so markup inside a name is shown as characters and not rendered.
    QCOMPARE(int(seen.format), int(Qt::PlainText));
  }

  // The first installed stand-in on a controlled PATH is chosen; a command
  // line that is no Windows program runs as written, without a shell.
  void standIns_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    const QString fonts = QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @3");
    // Both abiword and lowriter are installed, yet lowriter wins: the order is the host's own
    // list, not the order the scripts were written in.
    QTest::newRow("word pad: first in order wins")
        << QStringLiteral("write.exe") << QStringList{"abiword", "lowriter"} << "lowriter"
        << QStringList{};
    QTest::newRow("word pad: libreoffice opens writer")
        << QStringLiteral("write.exe") << QStringList{"libreoffice"} << "libreoffice"
        << QStringList{"--writer"};
    QTest::newRow("note pad") << QStringLiteral("NOTEPAD.EXE") << QStringList{"mousepad"}
                              << "mousepad" << QStringList{};
    QTest::newRow("font applet") << fonts << QStringList{"gnome-font-viewer"} << "gnome-font-viewer"
                                 << QStringList{};
    QTest::newRow("nothing installed")
        << QStringLiteral("write.exe") << QStringList{} << QString() << QStringList{};
    // The quotes group a b into one argument and the semicolon stays part of it, since nothing
    // splits the line as a shell would.
    QTest::newRow("as written, arguments kept, no shell")
        << QStringLiteral("tool \"a b\";rm") << QStringList{"tool"} << "tool"
        << QStringList{"a b;rm"};
  }
  void standIns() {
    QFETCH(QString, commandLine);
    QFETCH(QStringList, installed);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QTemporaryDir bin;
    for (const QString& name : installed) {
      writeFile(bin.filePath(name), "#!/bin/sh\n");
      QFile::setPermissions(bin.filePath(name), QFile::ReadOwner | QFile::ExeOwner);
    }
    qputenv("PATH", bin.path().toLocal8Bit());
    // found->program is the full path inside bin, not the bare name.
    const auto found = firstInstalled(hostProgramFor(commandLine));
    if (program.isEmpty()) {
      QVERIFY(!found);
      return;
    }
    QVERIFY(found);
    QCOMPARE(found->program, bin.filePath(program));
    QCOMPARE(found->arguments, arguments);
  }

  // Only folders that PATH names in full are searched: a program left in the
  // working folder, or in a folder below it, is never taken for a stand-in.
  void plantedProgramIsNeverChosen_data() {
    // Rows without %1 install nothing reachable, and then no program may be found at all.
    QTest::addColumn<QString>("path");  // %1: the folder where the real stand-in is installed
    QTest::newRow("relative folder first") << "bin:%1";
    QTest::newRow("dot first") << ".:%1";
    QTest::newRow("dot slash folder") << "./bin:%1";
    QTest::newRow("empty entry first") << ":%1";
    QTest::newRow("empty entry between") << "/nonexistent::%1";
    QTest::newRow("empty entry last") << "%1:";
    QTest::newRow("only relative entries") << "bin:.::";
  }
  void plantedProgramIsNeverChosen() {
    QFETCH(QString, path);
    QTemporaryDir work;
    QTemporaryDir installed;
    // lowriter comes before abiword in the host's order, so a search that followed a relative or
    // empty entry into work or work/bin would pick a planted lowriter over the installed abiword.
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("bin")));
    // The first stand-in in order is planted where relative entries look; a
    // later one is really installed.
    for (const QString& planted :
         {work.filePath(QStringLiteral("lowriter")), work.filePath(QStringLiteral("bin/lowriter")),
          installed.filePath(QStringLiteral("abiword"))}) {
      writeFile(planted, "#!/bin/sh\n");
      QFile::setPermissions(planted, QFile::ReadOwner | QFile::ExeOwner);
    }
    const bool anyInstalled = path.contains(QLatin1String("%1"));
    // Relative and empty entries resolve against the working folder, which is where the plants
    // sit.
    QVERIFY(QDir::setCurrent(work.path()));
    qputenv("PATH", (anyInstalled ? path.arg(installed.path()) : path).toLocal8Bit());
    const auto found = firstInstalled(hostProgramFor(QStringLiteral("write.exe")));
    if (!anyInstalled) {
      // On failure the message names the program that was wrongly taken.
      QVERIFY2(!found, qPrintable(found ? found->program : QString()));
      return;
    }
    QVERIFY(found);
    QCOMPARE(found->program, installed.filePath(QStringLiteral("abiword")));
  }

  void programThatCannotStartIsReported() {
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    SeenBox seen;
    answerNextBox(seen);
    host().startProgram(QStringLiteral("write.exe"), WindowStyle::MinimizedFocus);
    QCOMPARE(int(seen.icon), int(QMessageBox::Critical));
    QVERIFY2(seen.text.contains(QLatin1String("word processor")), qPrintable(seen.text));
  }

  // With no printer installed the user is told once per job; nothing else
  // happens and the program runs on.
  void printingWithoutAPrinterIsReported() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
    // Each kind of job answers its own box; a second box in the same job would stay open and block
    // the test.
    for (bool image : {false, true}) {
      SeenBox seen;
      answerNextBox(seen);
      if (image) {
        QWidget window;
        window.resize(50, 50);
        host().printer().printImage(&window);
      } else {
        host().printer().print(QStringLiteral("notes"));
        host().printer().endDoc();
      }
      QCOMPARE(int(seen.icon), int(QMessageBox::Critical));
      QVERIFY2(seen.text.contains(QLatin1String("No printer")), qPrintable(seen.text));
    }
  }

  // Copies land whole under the target's name or not at all: no existing
  // file is replaced and no temporary file stays behind.
  void copyFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("new target, several chunks") << "new" << true;
    QTest::newRow("empty source") << "empty" << true;
    QTest::newRow("existing target is kept") << "existing" << false;
    QTest::newRow("onto itself") << "itself" << false;
    QTest::newRow("missing source") << "missing" << false;
    QTest::newRow("folder as source") << "folder" << false;
    QTest::newRow("no target folder") << "no folder" << false;
  }
  void copyFile() {
    QFETCH(QString, what);
    QFETCH(bool, succeeds);
    QTemporaryDir dir;
    QString source = dir.filePath(QStringLiteral("notes.bin"));
    QString target = dir.filePath(QStringLiteral("copy.bin"));
    // Not a multiple of the copy's steps, so that the last one is short.
    const QByteArray content =
        what == QLatin1String("empty") ? QByteArray() : someBytes((9 << 20) + 123);
    if (what != QLatin1String("missing")) writeFile(source, content);
    if (what == QLatin1String("existing")) writeFile(target, "old text");
    if (what == QLatin1String("itself")) target = source;
    if (what == QLatin1String("no folder")) target = dir.filePath(QStringLiteral("gone/copy.bin"));
    if (what == QLatin1String("folder")) {
      source = dir.filePath(QStringLiteral("folder"));
      QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    }
    // Taken before the copy, so any temporary file left in the folder afterwards makes the listing
    // differ.
    const QStringList before = entries(dir.path());

    std::unique_ptr<FileCopy> copy = host().copyFile(source, target);
    QSignalSpy finished(copy.get(), &FileCopy::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.count(), 1);
    // The single finished argument carries a Result<> in a QVariant; ok() gives the outcome.
    QCOMPARE(finished[0][0].value<orlin::Result<>>().ok(), succeeds);
    QVERIFY(!copy->isRunning());

    QStringList after = before;
    if (succeeds) after << QStringLiteral("copy.bin");
    after.sort();
    // Only copy.bin may be added, and only on success; every failing row leaves the listing
    // exactly as before.
    QCOMPARE(entries(dir.path()), after);
    if (succeeds) QVERIFY(readFile(target) == content);
    if (what == QLatin1String("existing")) QCOMPARE(readFile(target), QByteArray("old text"));
    // Copying a file onto itself fails yet must leave the source whole.
    if (what == QLatin1String("itself")) QVERIFY(readFile(source) == content);
  }

  // Stopping a copy under way, or dropping it, removes the partial file.
  void stoppedCopyLeavesNothing_data() {
    QTest::addColumn<bool>("destroy");
    QTest::newRow("stop") << false;
    QTest::newRow("destroyed while running") << true;
  }
  void stoppedCopyLeavesNothing() {
    QFETCH(bool, destroy);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("large.bin"));
    {
      // Sparse: it costs no disk, yet takes seconds to copy.
      QFile file(source);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // qint64(4) << 30 is 4294967296 bytes; resize makes the file that long without writing its
      // data.
      QVERIFY(file.resize(qint64(4) << 30));
    }
    auto copy = host().copyFile(source, dir.filePath(QStringLiteral("copy.bin")));
    QSignalSpy progress(copy.get(), &FileCopy::progress);
    QSignalSpy finished(copy.get(), &FileCopy::finished);
    QVERIFY(progress.wait(20000));
    // The second progress argument is the total size, already known at the first report.
    QCOMPARE(progress[0][1].toLongLong(), qint64(4) << 30);
    if (destroy) {
      // Destroying the copy while it runs must remove the partial target just as stop does.
      copy.reset();
    } else {
      copy->stop();
      QVERIFY(finished.wait(20000));
      QVERIFY(!finished[0][0].value<orlin::Result<>>().ok());
    }
    // Only the source remains: no partial copy and no temporary file.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("large.bin")});
  }

  // The beep log the end-to-end tests read: a line per beep in the user's
  // own plain file, and nothing else ever opened, waited on or written.
  void beepLogTakesOnlyAPlainFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("logged");
    QTest::newRow("plain file") << QStringLiteral("file") << QByteArray("platform\n");
    QTest::newRow("pipe without a reader") << QStringLiteral("pipe") << QByteArray();
    QTest::newRow("pipe with a reader") << QStringLiteral("read pipe") << QByteArray();
    QTest::newRow("link to a plain file") << QStringLiteral("link") << QByteArray();
    QTest::newRow("device") << QStringLiteral("device") << QByteArray();
    QTest::newRow("another user's file") << QStringLiteral("other's") << QByteArray();
    QTest::newRow("folder") << QStringLiteral("folder") << QByteArray();
  }
  void beepLogTakesOnlyAPlainFile() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, logged);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    writeFile(file, {});
    QString log = file;
    // The pipe, link and device rows put their odd file at this second path, so the plain file
    // next to it shows whether anything was written through.
    const QByteArray name = QFile::encodeName(dir.filePath(QStringLiteral("log")));
    int reader = -1;
    if (kind == QLatin1String("pipe") || kind == QLatin1String("read pipe")) {
      log = QFile::decodeName(name);
      QCOMPARE(::mkfifo(name.constData(), 0600), 0);
      if (kind == QLatin1String("read pipe"))
        reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } else if (kind == QLatin1String("link")) {
      log = QFile::decodeName(name);
      QVERIFY(QFile::link(file, log));
    } else if (kind == QLatin1String("device")) {
      log = QFile::decodeName(name);
      if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
        QSKIP("a device of the test's own needs the right to make one");
    } else if (kind == QLatin1String("other's")) {
      if (::geteuid() != 0) QSKIP("giving a file to another user needs the superuser");
      // Hands the plain file to another user id; the beep may open it but must write nothing.
      QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    } else if (kind == QLatin1String("folder")) {
      log = dir.path();
    }
    // Set up before the beep so its check below covers every open the beep makes on the log path.
    OpenWatch watch(log);
    QVERIFY(watch.isValid());
    qputenv("ORLIN_BEEP_LOG", QFile::encodeName(log));
    // Unsets the variable and closes the reader even when a QVERIFY returns early.
    const auto restore = qScopeGuard([reader] {
      qunsetenv("ORLIN_BEEP_LOG");
      if (reader >= 0) ::close(reader);
    });
    // Opens the pipe's other end after a while in any case, so that a beep
    // that waits for a reader fails here instead of hanging.
    std::atomic<bool> beeped{false};
    std::atomic<bool> byWatchdog{false};
    // Polls every 100 ms up to 300 times, about 30 seconds. Only the pipe row has no reader, so
    // only there can a beep block opening the pipe for writing; opening and closing the read end
    // lets that open go on and the beep return, while byWatchdog marks the failure.
    std::thread watchdog([&] {
      for (int i = 0; i < 300 && !beeped; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (beeped || kind != QLatin1String("pipe")) return;
      byWatchdog = true;
      ::close(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    });
    host().beep();
    // Set only once the beep has returned, which tells the watchdog to stop.
    beeped = true;
    watchdog.join();
    QVERIFY2(!byWatchdog, "the beep waited for the pipe's reader");

    // The plain file and the other user's file may be opened; every other kind must not be.
    if (kind != QLatin1String("file") && kind != QLatin1String("other's"))
      QVERIFY2(!watch.opened(), "the log was opened");
    // Only the plain file receives a line; the link row shows that a write through a link also
    // counts as a fault.
    QCOMPARE(readFile(file), logged);
    if (reader >= 0) {
      char heard[16];
      // On an empty non-blocking pipe, read gives 0 only when no writer holds it open, so any byte
      // or a writer still attached fails here.
      QCOMPARE(::read(reader, heard, sizeof heard), ssize_t(0));
    }
  }

  void timeOfDayFormatHasSecondsAndNoZone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    QTest::newRow("en_US") << "en_US"
                           << "h:mm:ss AP";
    QTest::newRow("de_DE") << "de_DE"
                           << "HH:mm:ss";
    // The zone first, and the blank after it.
    QTest::newRow("my_MM") << "my_MM"
                           << "HH:mm:ss";
    // The zone in brackets of its own: they go with it.
    QTest::newRow("ca_ES") << "ca_ES"
                           << "H:mm:ss";
    QTest::newRow("zh_HK") << "zh_HK"
                           << "APh:mm:ss";
    QTest::newRow("nds_DE") << "nds_DE"
                            << "'Klock' H.mm:ss";
  }
  void timeOfDayFormatHasSecondsAndNoZone() {
    QFETCH(QString, locale);
    QFETCH(QString, format);
    // Each expected format keeps seconds and has no zone field; quoted text from the locale stays
    // as it is.
    QCOMPARE(timeOfDayFormat(QLocale(locale)), format);
  }

 private:
  // Saved in initTestCase and put back by cleanup after every test function.
  QByteArray pathBefore;
  QString folderBefore;
  // Lives as long as the test object, so files the data functions make stay for every row.
  QTemporaryDir scratch;
};

ORLIN_TEST_MAIN(tst_Host)
#include "tst_host.moc"
