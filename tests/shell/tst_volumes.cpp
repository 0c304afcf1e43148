// The volume and folder windows: the hard disk, Applications, System Folder,
// Works and Trash, and the desktop buttons that open them.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <functional>
#include <optional>

#include "Accessibility.h"
#include "Controls.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "shell/Form11.h"
#include "shell/Form14.h"
#include "shell/Form3.h"
#include "shell/Form4.h"
#include "shell/FrmTrash.h"
#include "shell/Frmapps.h"

using orlin::Form;
using orlin::forms;
using namespace orlin::shell;
using orlin::testing::accessibleName;
using orlin::testing::control;
using orlin::testing::loadedWindow;

namespace {

// The windows of this family, by name, so that tables can name them.
Form& show(const QString& name) {
  // Built once, on the first call: each name maps to a lambda that shows the window of that class
  // through forms().show<T>() and returns it, so data tables can name a window as a string and
  // still get the typed call.
  static const QHash<QString, std::function<Form&()>> windows{
      {QStringLiteral("Form11"), []() -> Form& { return forms().show<Form11>(); }},
      {QStringLiteral("Form3"), []() -> Form& { return forms().show<Form3>(); }},
      {QStringLiteral("Frmapps"), []() -> Form& { return forms().show<Frmapps>(); }},
      {QStringLiteral("Form14"), []() -> Form& { return forms().show<Form14>(); }},
      {QStringLiteral("Form4"), []() -> Form& { return forms().show<Form4>(); }},
      {QStringLiteral("FrmTrash"), []() -> Form& { return forms().show<FrmTrash>(); }}};
  return windows.value(name)();
}

// Collects the object name of every loaded window and sorts it. The tests can then compare it with
// a sorted expected list, whatever order loadedForms() returns.
QStringList loadedNames() {
  QStringList names;
  for (Form* window : forms().loadedForms()) names << window->objectName();
  names.sort();
  return names;
}

}  // namespace

// Every test function, and every row of a data-driven one, runs against its own TestProgram. Its
// host() records the beeps and the started programs that the tests check.
class tst_Volumes : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Qt Test calls init before and cleanup after each row. The program is therefore built and torn
  // down per row, and host().beeps and host().started seen by one row are not carried into the
  // next.
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // What each button does, seen from outside: the window it opens, the
  // program it starts, the beeps a user hears.
  void buttons_data() {
    // `opens` is the design name of the one window the click should load besides `window`, or
    // empty when it loads none. `starts` is the expected command line, or empty when nothing is
    // started.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<int>("beeps");
    QTest::newRow("desktop Orlin HD") << "Form11"
                                      << "Command1"
                                      << "Form3"
                                      << "" << 0;
    QTest::newRow("desktop Orlin Works 7") << "Form11"
                                           << "Command2"
                                           << "Form4"
                                           << "" << 0;
    QTest::newRow("desktop Recycle Bin") << "Form11"
                                         << "Command4"
                                         << "FrmTrash"
                                         << "" << 0;
    QTest::newRow("Applications") << "Form3"
                                  << "Command5"
                                  << "Frmapps"
                                  << "" << 0;
    QTest::newRow("System Folder") << "Form3"
                                   << "Command4"
                                   << "Form14"
                                   << "" << 0;
    // The only row that starts a program: it loads no window and records one start.
    QTest::newRow("Orlin Notepad") << "Form3"
                                   << "Command3"
                                   << ""
                                   << "notepad.exe" << 0;
    // Loads no window and starts nothing; the click's sole effect is one beep.
    QTest::newRow("Orlin Draw 10") << "Form3"
                                   << "Command1"
                                   << ""
                                   << "" << 1;
    QTest::newRow("Orlin System Profiler") << "Frmapps"
                                           << "Command3"
                                           << "Form8"
                                           << "" << 0;
    QTest::newRow("Orlin Works on the disk") << "Form3"
                                             << "Command2"
                                             << "Form12"
                                             << "" << 0;
    QTest::newRow("Orlin Works in Works") << "Form4"
                                          << "Command1"
                                          << "Form12"
                                          << "" << 0;
    QTest::newRow("Print Center") << "Frmapps"
                                  << "Command1"
                                  << "frmprntcnr"
                                  << "" << 0;
    QTest::newRow("ZodoZevovo") << "Frmapps"
                                << "Command2"
                                << "Form7"
                                << "" << 0;
    QTest::newRow("Command prompt") << "Form14"
                                    << "Command1"
                                    << "frmcmd"
                                    << "" << 0;
    QTest::newRow("Orlin Works in the Trash") << "FrmTrash"
                                              << "Command2"
                                              << ""
                                              << "" << 1;
  }
  void buttons() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, opens);
    QFETCH(QString, starts);
    QFETCH(int, beeps);
    // Only the row's own window is loaded before the click, so any other loaded window afterwards
    // came from the button.
    Form& from = show(window);
    QTest::mouseClick(control<QAbstractButton>(&from, button), Qt::LeftButton);

    // The expected set is the row's window plus `opens`, sorted like loadedNames(). For the
    // desktop row, "Form11" and "Form3" give exactly two entries, so the click must neither unload
    // its own window nor load a third.
    QStringList expected{window};
    if (!opens.isEmpty()) expected << opens;
    expected.sort();
    QCOMPARE(loadedNames(), expected);
    QVERIFY(from.isVisible());
    if (!opens.isEmpty()) QVERIFY(loadedWindow(opens)->isVisible());
    QCOMPARE(program->host().beeps, beeps);
    // Exactly one start when `starts` is given and none otherwise, so repeated or stray starts
    // fail too.
    QCOMPARE(program->host().started.size(), starts.isEmpty() ? 0 : 1);
    if (!starts.isEmpty()) {
      QCOMPARE(program->host().started[0].commandLine, starts);
      QCOMPARE(program->host().started[0].style, orlin::WindowStyle::MinimizedFocus);
    }
  }

  // A second click brings the window it opened back to the front, unchanged.
  void openingAgainRaisesTheSameWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opens");
    QTest::newRow("Orlin HD") << "Form11"
                              << "Command1"
                              << "Form3";
    QTest::newRow("Orlin Works 7") << "Form11"
                                   << "Command2"
                                   << "Form4";
    QTest::newRow("Recycle Bin") << "Form11"
                                 << "Command4"
                                 << "FrmTrash";
    QTest::newRow("Applications") << "Form3"
                                  << "Command5"
                                  << "Frmapps";
    QTest::newRow("System Folder") << "Form3"
                                   << "Command4"
                                   << "Form14";
  }
  // The second click must reuse the window from the first click and not build a new one.
  void openingAgainRaisesTheSameWindow() {
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, opens);
    Form& from = show(window);
    QTest::mouseClick(control<QAbstractButton>(&from, button), Qt::LeftButton);
    Form* opened = loadedWindow(opens);
    // A marker on the first window: a freshly built one would not carry it, even if it reused the
    // same address.
    opened->setProperty("seen", true);
    // Activating the source window first means the final QTRY_COMPARE can only pass if the second
    // click brings the opened window back to the front.
    from.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&from));
    QTest::mouseClick(control<QAbstractButton>(&from, button), Qt::LeftButton);
    QCOMPARE(loadedWindow(opens), opened);
    QVERIFY(opened->property("seen").toBool());
    // Still two windows after two clicks: the source and the one reopened window.
    QCOMPARE(forms().loadedCount(), 2);
    QTRY_COMPARE(QApplication::activeWindow(), opened);
  }

  // The close box unloads a window; the next reference builds a fresh one.
  void closingUnloads_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"Form3", "Frmapps", "Form14", "Form4", "FrmTrash"})
      QTest::newRow(name) << name;
  }
  // Closing a window must unload it and nothing else, and showing it again must build a new one.
  void closingUnloads() {
    QFETCH(QString, window);
    // The desktop stays loaded throughout, so the test can check that closing the other window
    // leaves it alone.
    forms().show<Form11>();
    Form& first = show(window);
    first.setProperty("seen", true);
    // Showing an already loaded window returns the same object.
    QCOMPARE(&show(window), &first);
    // close() returns true only when the close is accepted.
    QVERIFY(first.close());
    QVERIFY(!loadedWindow(window));
    QVERIFY(forms().isLoaded<Form11>());
    Form& fresh = show(window);
    QVERIFY(fresh.isVisible());
    QVERIFY(!fresh.property("seen").isValid());
  }

  // Several of these windows stay open side by side; none closes another.
  void windowsStayOpenTogether() {
    // Opens the disk, Works and Trash from the desktop, then Applications and System Folder from
    // the disk.
    Form11& desktop = forms().show<Form11>();
    for (const char* name : {"Command1", "Command2", "Command4"})
      QTest::mouseClick(control<QAbstractButton>(&desktop, QLatin1String(name)), Qt::LeftButton);
    Form3* disk = forms().loaded<Form3>();
    for (const char* name : {"Command5", "Command4"})
      QTest::mouseClick(control<QAbstractButton>(disk, QLatin1String(name)), Qt::LeftButton);
    // Lexicographic order puts "Form14" before "Form3" because '1' precedes '3'. It also puts
    // "FrmTrash" before "Frmapps" because uppercase 'T' sorts before lowercase 'a'.
    QCOMPARE(loadedNames(),
             QStringList({"Form11", "Form14", "Form3", "Form4", "FrmTrash", "Frmapps"}));
    for (Form* window : forms().loadedForms()) QVERIFY(window->isVisible());
  }

  // Each click starts Notepad again rather than skipping it because one is already running.
  void everyClickStartsOneMoreNotePad() {
    Form3& disk = forms().show<Form3>();
    for (int i = 0; i < 3; ++i)
      QTest::mouseClick(control<QAbstractButton>(&disk, "Command3"), Qt::LeftButton);
    const auto& started = program->host().started;
    QCOMPARE(started.size(), 3);
    for (const auto& start : started) {
      QCOMPARE(start.commandLine, QStringLiteral("notepad.exe"));
      QCOMPARE(start.style, orlin::WindowStyle::MinimizedFocus);
    }
    QVERIFY(disk.isVisible());
    // Starting Notepad loads no window, so only the disk itself is loaded.
    QCOMPARE(forms().loadedCount(), 1);
  }

  // The focus starts on the first button and Tab walks the buttons in order,
  // round to the first again; Space presses the focused one.
  void keyboard_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Orlin HD") << "Form3"
                              << QStringList{"Command1", "Command2", "Command3", "Command4",
                                             "Command5"};
    QTest::newRow("Applications") << "Frmapps" << QStringList{"Command1", "Command2", "Command3"};
    QTest::newRow("System Folder") << "Form14" << QStringList{"Command1"};
    QTest::newRow("Orlin Works") << "Form4" << QStringList{"Command1"};
    QTest::newRow("Trash") << "FrmTrash" << QStringList{"Command2"};
  }
  void keyboard() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    Form& shown = show(window);
    // Waits until the window is active, so focusWidget() reports focus inside this window.
    QVERIFY(QTest::qWaitForWindowActive(&shown));
    QStringList walked;
    // Records the focus before each Tab, order.size() + 1 times, so the last entry shows where Tab
    // goes after the last button. For Frmapps the walk must read Command1, Command2, Command3,
    // Command1. With no focus widget it records an empty name and sends Tab to the window.
    for (int i = 0; i <= order.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      walked << (focus ? focus->objectName() : QString());
      QTest::keyClick(focus ? focus : &shown, Qt::Key_Tab);
    }
    QCOMPARE(walked, order + QStringList{order.first()});
  }

  void spaceOnTheFocusedButtonActsAsAClick() {
    Form3& disk = forms().show<Form3>();
    QVERIFY(QTest::qWaitForWindowActive(&disk));
    // The disk's first focus is Command1, the button that beeps once in the buttons rows.
    QCOMPARE(QApplication::focusWidget(), control<QAbstractButton>(&disk, "Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(program->host().beeps, 1);
  }

  // A screen reader reads what a person sees: the captions and texts, never
  // the controls' internal names.
  void controlsReadAsTheyLook_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"Form3", "Frmapps", "Form14", "Form4", "FrmTrash"})
      QTest::newRow(name) << name;
  }
  void controlsReadAsTheyLook() {
    QFETCH(QString, window);
    Form& shown = show(window);
    // The window reads as its title.
    QCOMPARE(accessibleName(&shown), shown.windowTitle());
    // findChildren searches recursively, so nested controls under the client area are checked too.
    const auto controls = shown.client()->findChildren<QWidget*>();
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
      const QString name = accessibleName(control);
      // The control's object name is the failure message, so a failing check names the control
      // that reads wrongly.
      QVERIFY2(!name.trimmed().isEmpty(), qPrintable(control->objectName()));
      QVERIFY2(name != control->objectName(), qPrintable(control->objectName()));
      if (auto* pressable = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(name, pressable->text());
      // A label without text is only held to the non-blank check above.
      if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty())
        QCOMPARE(name, label->text());
    }
  }

  // The hard disk's blank corner label is opaque: the background picture
  // under it never shows.
  void cornerLabelCoversTheBackgroundPicture() {
    Form3& disk = forms().show<Form3>();
    // The grab is in device pixels, so logical points are scaled by the ratio. At ratio 2, the
    // point (16, 40) reads the pixel at (32, 80).
    const QImage image = disk.client()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    for (const QPoint at : {QPoint(5, 20), QPoint(16, 16), QPoint(20, 20), QPoint(16, 40)})
      QCOMPARE(image.pixelColor(at * ratio), QColor(0xE0, 0xE0, 0xE0));
  }

 private:
  // An optional lets init and cleanup build and destroy the program for each row.
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Volumes)
#include "tst_volumes.moc"
