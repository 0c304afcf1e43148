// The drawing surface that keeps what is drawn, the drive list's choice of
// file systems, the folder list's opened folder, and the questions both put
// to drives and folders off the GUI thread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <latch>

#include "Pixels.h"
#include "TestMain.h"
#include "runtime/DrawingSurface.h"
#include "runtime/DriveList.h"
#include "runtime/FolderList.h"
#include "runtime/OffThread.h"

using orlin::DrawingSurface;
using orlin::DriveList;
using orlin::FolderList;

namespace {

// Tests the drawing surface, the drive list's choice of volumes, the `Asked` questions run off the
// GUI thread, and the folder list. Each test builds its own widgets and throws them away at the
// end. Surface tests draw on a 120×80 surface whose background is `kPaper`, then count the pixels
// that differ from it. Folder-list tests build their cases in a temporary folder with POSIX calls,
// so names are created as raw bytes.
const QColor kPaper(0xE0, 0xE0, 0xE0);

// The window colour is set to `kPaper` so that `inked` sees an untouched surface as zero. The
// window is the parent and deletes the surface. Every count that depends on the surface's size
// rests on the 120×80 set here; a line-height test, for example, fits 80 / lineHeight lines.
DrawingSurface* makeSurface(QWidget& window) {
  auto* surface = new DrawingSurface(&window);
  QPalette palette = surface->palette();
  palette.setColor(QPalette::Window, kPaper);
  palette.setColor(QPalette::WindowText, Qt::black);
  surface->setPalette(palette);
  surface->setGeometry(0, 0, 120, 80);
  window.resize(120, 80);
  return surface;
}

// How many pixels of the shown surface are not paper.
int inked(const QImage& image) { return orlin::testing::inked(image, kPaper); }

}  // namespace

class tst_Surface : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void pointsTakeTheDrawWidth_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
  }
  // A point drawn at width w inks a w×w square, so width 3 gives 9 pixels. The current point moves
  // to the point drawn.
  void pointsTakeTheDrawWidth() {
    QFETCH(int, width);
    QWidget window;
    DrawingSurface* surface = makeSurface(window);
    surface->setDrawWidth(width);
    surface->pset(QPoint(40, 30));
    QCOMPARE(surface->currentPoint(), QPoint(40, 30));
    QCOMPARE(inked(surface->image()), width * width);
  }

  // What is drawn comes back whenever the window repaints, until clear().
  void drawingSurvivesRepaintUntilCleared() {
    QWidget window;
    DrawingSurface* surface = makeSurface(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    surface->pset(QPoint(10, 10));
    surface->lineTo(QPoint(60, 10));
    surface->print(QStringLiteral("Formatting"));
    // Hiding and showing again makes the window be exposed anew, so the repaint must draw from
    // what the surface kept.
    window.hide();
    window.show();
    surface->repaint();
    const QImage shown = surface->grab().toImage();
    // The line from x 10 to x 60 alone inks 51 pixels. More than that means the printed text
    // survived the repaint as well.
    QVERIFY(inked(shown) > 51);
    // Printing moves the current point to the start of the next line: x back to 0, y below the
    // text.
    QCOMPARE(surface->currentPoint().x(), 0);
    QVERIFY(surface->currentPoint().y() > 10);

    surface->clear();
    QCOMPARE(surface->currentPoint(), QPoint(0, 0));
    QCOMPARE(inked(surface->grab().toImage()), 0);
  }

  void printedLinesFollowOneAnother() {
    QWidget window;
    DrawingSurface* surface = makeSurface(window);
    surface->print(QStringLiteral("one"));
    // Printing from (0, 0) leaves y at exactly one line height, so later positions can be counted
    // in lines.
    const int lineHeight = surface->currentPoint().y();
    QVERIFY(lineHeight > 0);
    surface->print(QStringLiteral("two"));
    QCOMPARE(surface->currentPoint(), QPoint(0, 2 * lineHeight));
    // Past the bottom edge nothing shows, but the position goes on.
    for (int i = 0; i < 20; ++i) surface->print(QStringLiteral("more"));
    // 2 + 20 lines printed give 22 line heights, well past the 80-pixel height.
    QCOMPARE(surface->currentPoint().y(), 22 * lineHeight);
  }

  // A screen reader reads the printed lines that show: none past the bottom
  // edge, and however often lines are printed over one another, no more than
  // fit on the surface, the latest last.
  void readLinesAreThoseThatShow() {
    QWidget window;
    DrawingSurface* surface = makeSurface(window);
    const auto read = [surface] {
      return surface->accessibleDescription().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    for (int line = 0; line < 1000; ++line) surface->print(QString::number(line));
    // Averaged over 1000 lines, so y / 1000 is one line height.
    const int lineHeight = surface->currentPoint().y() / 1000;
    QStringList showing;
    for (int line = 0; line * lineHeight < surface->height(); ++line)
      showing << QString::number(line);
    QCOMPARE(read(), showing);

    for (int again = 0; again < 1000; ++again) {
      // Odd passes print at the top and even passes half a line above it, so lines overlap one
      // another and cross the top edge.
      surface->pset(QPoint(0, again % 2 ? 0 : -lineHeight / 2));
      surface->print(QStringLiteral("again %1").arg(again));
    }
    // The +2 allows for a line cut at the top and one cut at the bottom.
    QVERIFY2(read().size() <= surface->height() / lineHeight + 2, qPrintable(read().join(", ")));
    QCOMPARE(read().last(), QStringLiteral("again 999"));

    surface->clear();
    QCOMPARE(surface->accessibleDescription(), QString());
  }

  void growingKeepsTheDrawing() {
    QWidget window;
    DrawingSurface* surface = makeSurface(window);
    surface->pset(QPoint(5, 5));
    // Growing the surface enlarges the kept image to the new size without losing the point at (5,
    // 5).
    surface->resize(300, 200);
    QCOMPARE(surface->image().size(), QSize(300, 200));
    QCOMPARE(inked(surface->image()), 1);
  }

  void mouseMoveReportsButtons() {
    QWidget window;
    DrawingSurface* surface = makeSurface(window);
    QSignalSpy moves(surface, &DrawingSurface::MouseMove);
    QTest::mouseMove(surface, QPoint(20, 20));
    // The event's button is NoButton, but the buttons held are Left and Right. The signal must
    // report the buttons held.
    QMouseEvent held(QEvent::MouseMove, QPointF(30, 25), surface->mapToGlobal(QPointF(30, 25)),
                     Qt::NoButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &held);
    QVERIFY(!moves.isEmpty());
    const QList<QVariant> last = moves.takeLast();
    // Argument 0 is the buttons and argument 1 is the position.
    QCOMPARE(last.at(0).value<Qt::MouseButtons>(), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(last.at(1).toPoint(), QPoint(30, 25));
  }

  void volumesAPersonWouldPick_data() {
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("offered");
    QTest::newRow("root") << QByteArray("ext4") << "/" << true;
    QTest::newRow("home's file system") << QByteArray("btrfs") << "/home" << true;
    QTest::newRow("usb stick") << QByteArray("vfat") << "/media/ann/STICK" << true;
    QTest::newRow("udisks mount") << QByteArray("exfat") << "/run/media/ann/CARD" << true;
    QTest::newRow("mnt") << QByteArray("ext4") << "/mnt/backup" << true;
    QTest::newRow("proc") << QByteArray("proc") << "/proc" << false;
    QTest::newRow("sysfs") << QByteArray("sysfs") << "/sys" << false;
    QTest::newRow("tmpfs under media") << QByteArray("tmpfs") << "/media/ram" << false;
    QTest::newRow("boot") << QByteArray("ext4") << "/boot" << false;
    QTest::newRow("snap") << QByteArray("squashfs") << "/snap/core/1" << false;
  }
  // The third argument is the home folder. The rows show that neither the type nor the root alone
  // decides: ext4 at /boot and tmpfs under /media are both left out.
  void volumesAPersonWouldPick() {
    QFETCH(QByteArray, type);
    QFETCH(QString, root);
    QFETCH(bool, offered);
    QCOMPARE(DriveList::isUserVolume(type, root, QStringLiteral("/home")), offered);
  }

  // A question that gets no answer (a dead share) gives none by the
  // deadline, and is not put again while it is unanswered: a second asker
  // waits for the same answer. Once an answer is taken, the question is put
  // afresh.
  void questionsOffTheGuiThread() {
    using orlin::Asked;
    // A 20 ms deadline, so the question is still unanswered when it passes.
    const auto soon = [] {
      return std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    };
    const auto inAMinute = [] {
      return std::chrono::steady_clock::now() + std::chrono::minutes(1);
    };
    // The latch keeps the question blocked until `count_down`, standing in for a share that does
    // not answer. `asked` counts how many times the question actually runs.
    auto answering = std::make_shared<std::latch>(1);
    auto asked = std::make_shared<std::atomic<int>>(0);
    const auto question = [answering, asked] {
      ++*asked;
      answering->wait();
      return 42;
    };
    const QString subject = QStringLiteral("test:dead share");
    // The first asker gives up at the deadline. The question keeps running in the background.
    QCOMPARE(Asked<int>(subject, question).answerBy(soon()), std::nullopt);
    const Asked<int> again(subject, question);
    // A second asker with the same subject joins the running question instead of starting it
    // again; `asked` stays at 1 below.
    QCOMPARE(again.answerBy(soon()), std::nullopt);
    answering->count_down();
    QCOMPARE(again.answerBy(inAMinute()), std::optional<int>(42));
    QCOMPARE(asked->load(), 1);
    // The answer was taken, so this asker runs the question again (count 2). The latch is already
    // at zero, so it answers at once.
    QCOMPARE(Asked<int>(subject, question).answerBy(inAMinute()), std::optional<int>(42));
    QCOMPARE(asked->load(), 2);
  }

  void driveListStartsOnTheCurrentDrive() {
    DriveList list;
    QVERIFY(list.count() >= 1);
    // The root "/" is always the first item, and the current drive is the one that holds the
    // working directory.
    QCOMPARE(list.itemData(0).toString(), QStringLiteral("/"));
    QCOMPARE(list.drive(), QStorageInfo(QDir::currentPath()).rootPath());
  }

  // Enter opens the highlighted folder; moving the highlight opens nothing.
  void folderListOpensWithEnter() {
    QTemporaryDir dir;
    // `mkpath` creates both levels, so "inner" has a child to show once it is opened.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("inner/deeper")));
    FolderList list;
    QSignalSpy changed(&list, &FolderList::Change);
    QVERIFY(list.setPath(dir.path()));
    // Opening a path emits `Change` once.
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.currentItem()->text(0), QStringLiteral("inner"));
    // The arrow key only moves the highlight; the path and the signal count stay as they were.
    QCOMPARE(list.path(), QDir::toNativeSeparators(dir.path()));
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.path(), QDir::toNativeSeparators(dir.filePath(QStringLiteral("inner"))));
    QCOMPARE(changed.count(), 2);
    // The opened folder stays highlighted under the folders above it, its own below.
    QCOMPARE(list.currentItem()->text(0), QStringLiteral("inner"));
    QCOMPARE(list.currentItem()->child(0)->text(0), QStringLiteral("deeper"));
    QCOMPARE(list.topLevelItem(0)->text(0), QDir::toNativeSeparators(QDir::rootPath()));
  }

  void folderListKeepsItsPathOnAFolderItCannotRead() {
    QTemporaryDir dir;
    FolderList list;
    QVERIFY(list.setPath(dir.path()));
    // The spy is made after the first successful `setPath`, so it counts only the failing calls
    // below.
    QSignalSpy changed(&list, &FolderList::Change);
    QVERIFY(!list.setPath(dir.filePath(QStringLiteral("absent"))));
    QVERIFY(!list.openDrive(dir.filePath(QStringLiteral("absent"))));
    QCOMPARE(list.path(), QDir::toNativeSeparators(dir.path()));
    QCOMPARE(changed.count(), 0);

    // A folder that went away after the list showed it: the user is told.
    orlin::testing::TestProgram program;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("going")));
    QVERIFY(list.setPath(dir.path()));
    QTreeWidgetItem* going = list.currentItem()->child(0);
    QCOMPARE(going->text(0), QStringLiteral("going"));
    // The folder is removed after the list has shown it, so pressing Enter on the item finds it
    // gone.
    QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("going")));
    list.setCurrentItem(going);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.path(), QDir::toNativeSeparators(dir.path()));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(program.host().messages.size(), 1);
    QVERIFY(program.host().messages[0].text.contains(QStringLiteral("going")));
    QCOMPARE(program.host().messages[0].icon, orlin::MessageIcon::Error);
    // After the error, the list is still usable.
    QVERIFY(list.isEnabled());
  }

  // What a folder holds, as the list shows it: folders and links to folders,
  // sorted without regard to case, whatever their names' bytes; nothing
  // else, and no link followed where it leads nowhere or round in a circle.
  void folderListShowsTheFoldersInside_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("folders, sorted without regard to case")
        << QStringLiteral("cases")
        << QStringList{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("b"),
                       QStringLiteral("\u00E9t\u00E9")};
    QTest::newRow("link to a folder")
        << QStringLiteral("folder link")
        << QStringList{QStringLiteral("link"), QStringLiteral("real")};
    QTest::newRow("link to a file") << QStringLiteral("file link") << QStringList();
    QTest::newRow("link to nothing") << QStringLiteral("dangling link") << QStringList();
    QTest::newRow("links in a circle") << QStringLiteral("circle") << QStringList();
    QTest::newRow("plain file, pipe") << QStringLiteral("files") << QStringList();
    QTest::newRow("name not UTF-8")
        << QStringLiteral("not UTF-8") << QStringList{QFile::decodeName("caf\xE9 \xFF")};
    QTest::newRow("5,000 folders") << QStringLiteral("many") << QStringList();
  }
  void folderListShowsTheFoldersInside() {
    QFETCH(QString, kind);
    QFETCH(QStringList, shown);
    QTemporaryDir dir;
    // Paths are built as encoded bytes so the POSIX calls below create names exactly as written,
    // including bytes that are not UTF-8.
    const QByteArray at = QFile::encodeName(dir.path()) + '/';
    if (kind == QLatin1String("cases")) {
      // The second name is "été" in UTF-8 bytes. They are created out of order, so the expected
      // list shows the sorting.
      for (const char* name : {"b", "\xC3\xA9t\xC3\xA9", "B", "a"})
        QCOMPARE(::mkdir(at + name, 0700), 0);
    } else if (kind == QLatin1String("folder link")) {
      QCOMPARE(::mkdir(at + "real", 0700), 0);
      QCOMPARE(::symlink(at + "real", at + "link"), 0);
    } else if (kind == QLatin1String("file link")) {
      // Closing the result of `open` creates an empty regular file.
      QCOMPARE(::close(::open(at + "file", O_CREAT | O_WRONLY | O_CLOEXEC, 0600)), 0);
      QCOMPARE(::symlink(at + "file", at + "link"), 0);
    } else if (kind == QLatin1String("dangling link")) {
      QCOMPARE(::symlink(at + "absent", at + "link"), 0);
    } else if (kind == QLatin1String("circle")) {
      // Two links that point at each other, so following either never reaches a folder.
      QCOMPARE(::symlink(at + "one", at + "two"), 0);
      QCOMPARE(::symlink(at + "two", at + "one"), 0);
    } else if (kind == QLatin1String("files")) {
      QCOMPARE(::close(::open(at + "file", O_CREAT | O_WRONLY | O_CLOEXEC, 0600)), 0);
      QCOMPARE(::mkfifo(at + "pipe", 0600), 0);
    } else if (kind == QLatin1String("not UTF-8")) {
      QCOMPARE(::mkdir(at + "caf\xE9 \xFF", 0700), 0);
    } else if (kind == QLatin1String("many")) {
      for (int i = 0; i < 5000; ++i) {
        // Names are zero-padded to four digits, so the sorted order matches the order they are
        // created in: 0000 to 4999. This row's expected list starts empty and is filled here.
        const QByteArray name = QByteArray::number(i).rightJustified(4, '0');
        QCOMPARE(::mkdir(at + name, 0700), 0);
        shown.append(QString::fromLatin1(name));
      }
    }
    FolderList list;
    QVERIFY(list.setPath(dir.path()));
    QTreeWidgetItem* const inside = list.currentItem();
    // Waits until the children appear, since the list may fill in the folder's contents after
    // `setPath` returns.
    QTRY_COMPARE(inside->childCount(), shown.size());
    QStringList listed;
    for (int i = 0; i < inside->childCount(); ++i) listed.append(inside->child(i)->text(0));
    QCOMPARE(listed, shown);
    // The first opens as the folder it shows (a name not UTF-8 does not yet:
    // the list keeps paths as text).
    if (!shown.isEmpty() && kind != QLatin1String("not UTF-8")) {
      list.setCurrentItem(inside->child(0));
      QTest::keyClick(&list, Qt::Key_Return);
      QCOMPARE(list.path(), QDir::toNativeSeparators(dir.filePath(shown.first())));
    }
  }

  // Back on a drive, the list opens the folder last opened there.
  void folderListReturnsToTheDrivesLastFolder() {
    QTemporaryDir dir;
    FolderList list;
    QVERIFY(list.setPath(dir.path()));
    // Opening the root after the temporary folder makes the root the folder last opened.
    QVERIFY(list.setPath(QDir::rootPath()));
    // Opening a drive goes to the folder opened there most recently. Here that is the root, just
    // opened above.
    QVERIFY(list.openDrive(QStorageInfo(dir.path()).rootPath()));
    QCOMPARE(list.path(), QDir::toNativeSeparators(QDir::rootPath()));
    QVERIFY(list.setPath(dir.path()));
    // After the temporary folder is opened again, reopening the drive returns to it.
    QVERIFY(list.openDrive(QStorageInfo(dir.path()).rootPath()));
    QCOMPARE(list.path(), QDir::toNativeSeparators(dir.path()));
  }
};

ORLIN_TEST_MAIN(tst_Surface)
#include "tst_surface.moc"
