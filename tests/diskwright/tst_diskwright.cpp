// The drive set-up program: its transcripts, beeps, the about window and how
// the program ends.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <memory>
#include <optional>

#include "Accessibility.h"
#include "Controls.h"
#include "TestMain.h"
#include "diskwright/Form1.h"
#include "diskwright/frmSplash.h"
#include "runtime/DrawingSurface.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/ListBox.h"

using orlin::DrawingSurface;
using orlin::forms;
using orlin::ListBox;
using orlin::diskwright::Form1;
using orlin::diskwright::frmSplash;

using orlin::testing::clickItem;
using orlin::testing::control;

namespace {

// Each formatting command prints these five lines in this order. The position tests count on there
// being five, for example ten line heights after two formats.
const QStringList kFormat = {
    QStringLiteral("Formatting"),
    QStringLiteral("Starting formatting"),
    QStringLiteral("Checking file and disk contents"),
    QStringLiteral("Checking boot record"),
    QStringLiteral("Finished formatting"),
};
// These are the six lines a verify command prints. They are compared word for word, spaces
// included, so any change to the program's wording has to be made here too.
const QStringList kVerify = {
    QStringLiteral("Verifing disk"),
    QStringLiteral("Starting verify process "),
    QStringLiteral("Checking file and disk contents"),
    QStringLiteral("Checking boot record"),
    QStringLiteral("Checking Orlin File System  record"),
    QStringLiteral("Finished formatting"),
};

// The top of the window, above the pictures, where no control covers the print.
constexpr int kFreeHeight = 224;

// qobject_cast gives null when the client is not a DrawingSurface, so every caller takes for
// granted that the window's client is one.
DrawingSurface* surface(Form1& window) { return qobject_cast<DrawingSurface*>(window.client()); }

// The lines printed on the window so far, as a screen reader gets them.
QStringList printed(Form1& window) {
  // The surface's accessible description joins the printed lines with line breaks.
  const QString text = surface(window)->accessibleDescription();
  // An empty description becomes an empty list rather than a list holding one empty string, so a
  // window that has printed nothing compares equal to QStringList().
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The lines printed one after another on a fresh surface like the window's.
QImage printedAlone(DrawingSurface* like, const QStringList& lines) {
  // This builds the expected picture without stored images: a bare surface of the same size, font
  // and colours prints the same lines, so one pixel comparison checks both where and how the text
  // was drawn.
  DrawingSurface reference;
  // The window's font and colours as they are, not as inherited.
  QFont font = like->font();
  // Marking every property as resolved keeps the unparented reference from taking the application
  // font in place of the window's.
  font.setResolveMask(QFont::AllPropertiesResolved);
  reference.setFont(font);
  // Only the background and text colours are copied from the window; every other role keeps its
  // default.
  QPalette colours;
  colours.setColor(QPalette::Window, like->palette().color(QPalette::Window));
  colours.setColor(QPalette::WindowText, like->palette().color(QPalette::WindowText));
  reference.setPalette(colours);
  // The same size clips lines that run past the bottom at the same place as on the window.
  reference.resize(like->size());
  for (const QString& line : lines) reference.print(line);
  // Both sides are converted to one format, so the comparison is about pixels, not about the
  // format each image came in.
  return reference.image().convertToFormat(QImage::Format_ARGB32);
}

QImage shown(DrawingSurface* surface) {
  // This is converted to the same format as printedAlone, so the two images can be compared
  // directly.
  return surface->image().convertToFormat(QImage::Format_ARGB32);
}

// A command as a user gives it: "Command1" clicks a button or label, "mnu..."
// picks a menu entry, anything else is a key sequence.
void give(Form1& window, const QString& command) {
  // Lookup order matters here. A name is tried as a button, then as a label, then as a menu
  // action. Only when none matches is it read as a key sequence, so names like "Command1" or
  // "Label1" never reach QKeySequence.
  if (auto* button = window.findChild<QPushButton*>(command)) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else if (auto* label = window.findChild<orlin::Label*>(command)) {
    QTest::mouseClick(label, Qt::LeftButton);
  } else if (auto* entry = window.findChild<QAction*>(command)) {
    entry->trigger();
  } else {
    // Key sequences go to the active window, so it is activated and its activation awaited before
    // the keys are sent; clicks and actions need neither.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keySequence(&window, QKeySequence(command));
  }
}

}  // namespace

class tst_Diskwright : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each test function and data row gets a program made for it, with the title and version 5.0.0.
  // As a result, host() read in one row never belongs to an earlier one.
  void init() { program.emplace(QStringLiteral("Orlin Diskwright"), orlin::Version{5, 0, 0}); }
  void cleanup() { program.reset(); }

  // There are three ways to format and two to verify. Each must print its whole transcript from a
  // single command.
  void transcripts_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("Format button") << "Command1" << kFormat;
    QTest::newRow("Format Drive") << "mnufiledrive" << kFormat;
    QTest::newRow("Ctrl+F") << "Ctrl+F" << kFormat;
    QTest::newRow("Verify Drive") << "mnufvr" << kVerify;
    QTest::newRow("Ctrl+V") << "Ctrl+V" << kVerify;
  }
  // A fresh window prints from its top-left corner, one line under another.
  void transcripts() {
    QFETCH(QString, command);
    QFETCH(QStringList, lines);
    Form1& window = forms().show<Form1>();
    give(window, command);
    // The check covers the text first, then the pixels against a reference that starts printing at
    // the top-left, and then that no command beeped.
    QCOMPARE(printed(window), lines);
    QCOMPARE(shown(surface(window)), printedAlone(surface(window), lines));
    QCOMPARE(program->host().beeps, 0);
  }

  void secondFormatPrintsBelowTheFirst() {
    Form1& window = forms().show<Form1>();
    give(window, QStringLiteral("Command1"));
    // With nothing printed before, the pen's y after five lines is five line heights. For example,
    // at 16 pixels a line, y is 80 and lineHeight is 16.
    const int lineHeight = surface(window)->currentPoint().y() / int(kFormat.size());
    QVERIFY(lineHeight > 0);
    give(window, QStringLiteral("Command1"));
    QCOMPARE(printed(window), kFormat + kFormat);
    // Ten lines, two transcripts of five, leave the pen at the left edge ten line heights down.
    // This proves the second run began where the first stopped.
    QCOMPARE(surface(window)->currentPoint(), QPoint(0, 10 * lineHeight));
    QCOMPARE(shown(surface(window)), printedAlone(surface(window), kFormat + kFormat));
  }

  void printPositionCarriesOnAcrossTranscripts() {
    Form1& window = forms().show<Form1>();
    give(window, QStringLiteral("Ctrl+V"));
    give(window, QStringLiteral("Command1"));
    give(window, QStringLiteral("mnufvr"));
    // Mixed commands share one print position: 6 + 5 + 6 lines stay in order, and the reference
    // printing all 17 in a row must match pixel for pixel.
    const QStringList all = kVerify + kFormat + kVerify;
    QCOMPARE(printed(window), all);
    QCOMPARE(shown(surface(window)), printedAlone(surface(window), all));
  }

  // Lines go on under the controls and past the bottom edge; the top of the
  // window keeps the first lines, nothing scrolls. A screen reader reads the
  // lines that show, and no more however long Ctrl+F is held.
  void longTranscriptsRunPastTheBottom() {
    Form1& window = forms().show<Form1>();
    DrawingSurface* client = surface(window);
    QStringList all;
    // Formatting goes on until the pen is more than three window heights down, so the transcript
    // surely runs past the bottom. Each pass adds five lines.
    while (client->currentPoint().y() <= 3 * client->height()) {
      give(window, QStringLiteral("Ctrl+F"));
      all += kFormat;
    }
    const int lineHeight = client->currentPoint().y() / int(all.size());
    // Rounding up counts a line cut by the bottom edge as showing. For example, a 300-pixel height
    // with 16-pixel lines gives (300 + 15) / 16 = 19, the last line partly visible.
    const int showing = (client->height() + lineHeight - 1) / lineHeight;
    QCOMPARE(printed(window), all.mid(0, showing));
    // The picture is compared against all lines, not only those that show, because the reference
    // clips them at the same size.
    QCOMPARE(shown(client), printedAlone(client, all));
  }

  // What is printed is drawn again when the window is shown anew and repainted.
  void transcriptSurvivesRepaint() {
    Form1& window = forms().show<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    give(window, QStringLiteral("Command1"));
    // Only the strip above the pictures is compared, since the controls below cover part of the
    // print and would differ from the bare reference.
    const QRect top(0, 0, window.clientSize().width(), kFreeHeight);
    const QImage expected = printedAlone(surface(window), kFormat).copy(top);
    // Hiding, minimising and restoring force the window to be exposed again. The grab then shows
    // what the surface redraws, not what was left on screen.
    window.hide();
    window.showMinimized();
    window.showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.client()->repaint();
    QCOMPARE(window.client()->grab(top).toImage().convertToFormat(QImage::Format_ARGB32), expected);
  }

  void beeps_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("beeps");
    // A click on any volume, whatever its column, beeps thirteen times, and a second click on the
    // same volume beeps as many again. Clicks on an interface type never beep.
    QTest::newRow("first volume") << "List1" << 0 << 1 << 13;
    QTest::newRow("volume in the second column") << "List1" << 9 << 1 << 13;
    QTest::newRow("same volume twice") << "List1" << 3 << 2 << 26;
    QTest::newRow("SCSI") << "List3" << 0 << 1 << 0;
    QTest::newRow("IDE") << "List3" << 1 << 2 << 0;
  }
  void beeps() {
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(int, clicks);
    QFETCH(int, beeps);
    Form1& window = forms().show<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = control<ListBox>(&window, list.toLatin1());
    // Clicking the same row again counts as another pick, so beeps add up per click rather than
    // per change of selection.
    for (int i = 0; i < clicks; ++i) clickItem(box, row);
    QCOMPARE(box->currentRow(), row);
    QCOMPARE(program->host().beeps, beeps);
    // Beeping prints nothing on the window.
    QVERIFY(printed(window).isEmpty());
  }

  // Three columns of equal width, each filled from the top before the next.
  void volumesStandInThreeColumns() {
    Form1& window = forms().show<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* volumes = control<ListBox>(&window, "List1");
    // The viewport's width is split in three by integer division. For example, 301 pixels gives
    // columns of 100, with the third starting at x = 200.
    const int columnWidth = volumes->viewport()->width() / 3;
    const QRect first = volumes->visualItemRect(volumes->item(0));
    QCOMPARE(first.topLeft(), QPoint(0, 0));
    int column = 0;
    for (int row = 1; row < volumes->count(); ++row) {
      const QRect above = volumes->visualItemRect(volumes->item(row - 1));
      const QRect rect = volumes->visualItemRect(volumes->item(row));
      QCOMPARE(rect.width(), columnWidth);
      // An item back at the first item's top starts a new column, one column width further right.
      // Otherwise it sits directly under the item before it.
      if (rect.top() == first.top()) {
        ++column;
        QCOMPARE(rect.left(), column * columnWidth);
      } else {
        QCOMPARE(rect.left(), above.left());
        QCOMPARE(rect.top(), above.bottom() + 1);
      }
      QVERIFY(volumes->viewport()->rect().contains(rect));
    }
    // At least one wrap must have happened, or the checks above proved only a single column.
    QVERIFY(column >= 1);
  }

  // Both lists read as lists of check boxes: each box white inside, as the
  // host's check boxes are, with room between one and the next.
  void listsShowCheckBoxes_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("volumes") << "List1";
    QTest::newRow("interface types") << "List3";
  }
  void listsShowCheckBoxes() {
    QFETCH(QString, list);
    Form1& window = forms().show<Form1>();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = control<ListBox>(&window, list);
    // The box side comes from the style in use, so both the spacing and the white-area checks
    // follow whatever style the tests run under.
    const int side = box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box);
    const QColor white = QApplication::palette().color(QPalette::Base);
    for (int row = 0; row < box->count(); ++row) {
      const QRect item = box->visualItemRect(box->item(row));
      // Each row must be at least two pixels taller than a box; that is the room between one box
      // and the next.
      QVERIFY(item.height() >= side + 2);
      const QImage drawn = box->viewport()->grab(item).toImage();
      int inside = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) inside += QColor(drawn.pixel(x, y)) == white;
      // The white area must at least fill the box less two pixels on each side. For example, a
      // 13-pixel box needs 9 × 9 = 81 white pixels. The row's text names any row that fails.
      QVERIFY2(inside >= (side - 4) * (side - 4), qPrintable(box->item(row)->text()));
    }
  }

  // The volume list opens focused without framing an item as if picked; the
  // frame comes once the user moves into the list.
  void currentVolumeFramedOnceMovedInto_data() {
    QTest::addColumn<QString>("move");
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Down key") << "Down";
    QTest::newRow("click") << "click";
  }
  void currentVolumeFramedOnceMovedInto() {
    QFETCH(QString, move);
    Form1& window = forms().show<Form1>();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* volumes = control<ListBox>(&window, "List1");
    auto* other = control<ListBox>(&window, "List3");
    const auto drawn = [&] { return volumes->viewport()->grab().toImage(); };
    other->setFocus();
    const QImage unfocused = drawn();
    // Focus arrives with the window-activation reason. The picture must stay as it was without
    // focus, so no item is framed yet.
    volumes->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(volumes->hasFocus());
    QCOMPARE(drawn(), unfocused);

    // The three ways of moving in are a tab-reason focus change, the Down key, and a click on the
    // third row.
    if (move == QLatin1String("Tab")) {
      other->setFocus();
      volumes->setFocus(Qt::TabFocusReason);
    } else if (move == QLatin1String("Down")) {
      QTest::keyClick(volumes, Qt::Key_Down);
    } else {
      clickItem(volumes, 2);
    }
    QVERIFY(volumes->hasFocus());
    const QImage framed = drawn();
    // Focus leaves the list again, and the focused picture must differ from the one now drawn.
    // This shows the list drew something that depends on focus once the user had moved in.
    other->setFocus();
    QVERIFY(framed != drawn());
  }

  void interfaceTypesDragAsText() {
    Form1& window = forms().show<Form1>();
    auto* types = control<ListBox>(&window, "List3");
    QAbstractItemModel* model = types->model();
    // The caller owns what mimeData returns, hence unique_ptr. Row 1 of the interface list must
    // drag as the plain text "IDE".
    const std::unique_ptr<QMimeData> data(model->mimeData({model->index(1, 0)}));
    QVERIFY(data);
    QCOMPARE(data->text(), QStringLiteral("IDE"));
  }

  void versionLabelShowsTheMakersNotice() {
    Form1& window = forms().show<Form1>();
    give(window, QStringLiteral("Label1"));
    // Clicking the version label shows exactly one message, titled with the program's name and
    // carrying the notice, and loads no second window.
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].title, QStringLiteral("Orlin Diskwright"));
    QVERIFY(program->host().messages[0].text.contains(QStringLiteral("1997-2002")));
    QCOMPARE(forms().loadedCount(), 1);
  }

  void aboutWindowOpensOnce() {
    Form1& window = forms().show<Form1>();
    // F1 opens the frameless about window. A second F1 gives back the same instance, leaving two
    // loaded forms, and the main window stays visible throughout.
    give(window, QStringLiteral("F1"));
    frmSplash* about = forms().loaded<frmSplash>();
    QVERIFY(about && about->isVisible());
    QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
    give(window, QStringLiteral("F1"));
    QCOMPARE(forms().loaded<frmSplash>(), about);
    QCOMPARE(forms().loadedCount(), 2);
    QVERIFY(window.isVisible());
  }

  void okBringsTheSameWindowBack() {
    Form1& window = forms().show<Form1>();
    give(window, QStringLiteral("Command1"));
    give(window, QStringLiteral("mnuhelpabout"));
    // The spy is made after setup, so it counts only endings caused by what follows.
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    QTest::mouseClick(control<QPushButton>(forms().loaded<frmSplash>(), "Command1"),
                      Qt::LeftButton);
    // OK unloads the about window and gives back the very same main window, with its transcript
    // intact.
    QVERIFY(!forms().isLoaded<frmSplash>());
    QCOMPARE(forms().loaded<Form1>(), &window);
    QCOMPARE(printed(window), kFormat);
    // Activation arrives through the window system, so it is polled for rather than checked once.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QCOMPARE(ended.count(), 0);
  }

  // Closing the main window leaves the program running while the about
  // window is open; its "OK" then brings a fresh main window.
  void okAfterTheMainWindowWasClosed() {
    Form1& window = forms().show<Form1>();
    give(window, QStringLiteral("Command1"));
    give(window, QStringLiteral("mnuhelpabout"));
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    window.close();
    // Delivering posted events and running the queue lets the close finish before the unloading
    // and the ended count are checked.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!forms().isLoaded<Form1>());
    QCOMPARE(ended.count(), 0);

    QTest::mouseClick(control<QPushButton>(forms().loaded<frmSplash>(), "Command1"),
                      Qt::LeftButton);
    // With no main window loaded, OK loads a new Form1. It has printed nothing and its pen is back
    // at the top-left corner.
    Form1* fresh = forms().loaded<Form1>();
    QVERIFY(fresh && fresh->isVisible());
    QVERIFY(!forms().isLoaded<frmSplash>());
    QVERIFY(printed(*fresh).isEmpty());
    QCOMPARE(surface(*fresh)->currentPoint(), QPoint(0, 0));
    // The queue is run once more to show that unloading the about window does not end the program
    // while the new main window remains.
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);

    fresh->close();
    // Closing the only remaining window ends the program exactly once; the check polls, since the
    // ending may come through the event loop.
    QTRY_COMPARE(ended.count(), 1);
  }

  void quitEndsAtOnce_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Quit label") << "Label2";
    QTest::newRow("Quit menu") << "mnufilequit";
    QTest::newRow("Ctrl+Q") << "Ctrl+Q";
  }
  void quitEndsAtOnce() {
    QFETCH(QString, command);
    Form1& window = forms().show<Form1>();
    give(window, QStringLiteral("mnuhelpabout"));
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    give(window, command);
    // Even with the about window open, each quit command ends the program before give returns and
    // leaves no form loaded.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
  }

  // A screen reader reads captions, picture descriptions and, for a list,
  // the label that stands for it; never a control's internal name.
  void controlsReadAsSeen() {
    Form1& window = forms().show<Form1>();
    frmSplash& about = forms().show<frmSplash>();
    // Both windows are searched, the windows themselves included through the prepend. Widgets
    // without a name, or with Qt's own "qt_" names, are skipped.
    for (QWidget* root : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&about)}) {
      QList<QWidget*> widgets = root->findChildren<QWidget*>();
      widgets.prepend(root);
      for (QWidget* widget : widgets) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
          continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        const QString name = accessible->text(QAccessible::Name);
        // A missing name, or one equal to the object name, fails and reports which widget it was.
        QVERIFY2(!name.isEmpty() && name != widget->objectName(), qPrintable(widget->objectName()));
      }
      for (auto* label : root->findChildren<QLabel*>())
        if (label->buddy()) QCOMPARE(orlin::testing::accessibleName(label->buddy()), label->text());
    }
  }

 private:
  // This is made in init and reset in cleanup, and is empty between test functions.
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Diskwright)
#include "tst_diskwright.moc"
