// The lifecycle of the settings window Form0 and its sound-info window
// Form10: closing, reopening fresh, the font settings it starts, and the
// program settara that ends with its last window.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "SettingsWindow.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "utilities/Form0.h"
#include "utilities/Form10.h"

using orlin::forms;
using orlin::testing::control;
using orlin::testing::showEveryPage;
using orlin::testing::TestProgram;
using orlin::utilities::Form0;
using orlin::utilities::Form10;
using namespace orlin::testing::settings;

// Each test starts with a default TestProgram from init. The settara tests replace it with one
// titled kSettara at version 7.0.0.
class tst_SettingsWindows : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // Command10 on page 11 makes the host record one start, with this exact command line and a
  // normal, focused window style. Form0 stays visible afterwards.
  void fontButtonStartsTheFontSettings() {
    Form0& window = open();
    act(window, 11, QStringLiteral("Command10"), Action::Click, {});
    QCOMPARE(program->host().started.size(), 1);
    QCOMPARE(program->host().started.first().commandLine,
             QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @3"));
    QCOMPARE(program->host().started.first().style, orlin::WindowStyle::NormalFocus);
    QVERIFY(window.isVisible());
  }

  // Two controls unload the window: the Quit button (Command1, shown with page 6) and Label21 on
  // page 9.
  void closingControls_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("Quit") << 6 << "Command1";
    QTest::newRow("Type in Printer name:") << 9 << "Label21";
  }

  void closingControls() {
    QFETCH(int, page);
    QFETCH(QString, name);
    Form0& window = open();
    act(window, page, name, Action::Click, {});
    // isLoaded being false shows the window was unloaded, not just hidden.
    QVERIFY(!forms().isLoaded<Form0>());
  }

  // Closing through the window's close box unloads it just as Quit does.
  void closeBoxUnloads() {
    open().close();
    QVERIFY(!forms().isLoaded<Form0>());
  }

  void reopenedWindowIsFresh() {
    // A pointer rather than a reference, because the second open() yields a window that must be
    // re-bound to.
    Form0* window = &open();
    choosePage(*window, 9);
    QTest::keyClicks(control(window, QStringLiteral("Text7")), QStringLiteral("A1"));
    clickOn(control(window, QStringLiteral("Command5")));
    clickOn(control(window, QStringLiteral("Command1")));
    QVERIFY(!forms().isLoaded<Form0>());
    window = &open();
    // The reopened window shows page 6 again. The added A1 is gone from the printers and Text7 is
    // empty, so no state survives unloading.
    QCOMPARE(strip(*window)->currentIndex(), 6);
    choosePage(*window, 9);
    QCOMPARE(itemsOf(control(window, QStringLiteral("Combo2"))), kPrinters);
    QVERIFY(control<QLineEdit>(window, QStringLiteral("Text7"))->text().isEmpty());
  }

  // Picture1 opens Form10 modeless, and both windows stay visible.
  void pictureOpensForm10() {
    Form0& window = open();
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    QVERIFY(forms().isLoaded<Form10>());
    Form10& sound = *forms().loaded<Form10>();
    QVERIFY(sound.isVisible());
    QVERIFY(window.isVisible());
    QVERIFY(!sound.isModal());
  }

  // "&Close" with the settings window open brings that same window back.
  void form10CloseShowsTheOpenSettings() {
    // A1 is added first, so the count of six at the end (five in kPrinters plus A1) proves the
    // same window came back, not a fresh one.
    Form0& window = open();
    choosePage(window, 9);
    QTest::keyClicks(control(&window, QStringLiteral("Text7")), QStringLiteral("A1"));
    clickOn(control(&window, QStringLiteral("Command5")));
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    clickOn(control(forms().loaded<Form10>(), QStringLiteral("Command1")));
    QVERIFY(!forms().isLoaded<Form10>());
    QCOMPARE(forms().loaded<Form0>(), &window);
    QVERIFY(window.isVisible());
    QCOMPARE(itemsOf(control(&window, QStringLiteral("Combo2"))).size(), 6);
  }

  // settara: "&Quit" with Form10 open leaves the program running; "&Close"
  // brings a fresh settings window; "&Quit" again ends the program.
  void settaraLifecycle() {
    // A1 is added so that a fresh window can be told apart later. Quit is then pressed while page
    // 9 is shown and Form10 is open.
    program.emplace(kSettara, orlin::Version{7, 0, 0});
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    Form0* window = &open();
    choosePage(*window, 9);
    QTest::keyClicks(control(window, QStringLiteral("Text7")), QStringLiteral("A1"));
    clickOn(control(window, QStringLiteral("Command5")));
    act(*window, 6, QStringLiteral("Picture1"), Action::Click, {});
    choosePage(*window, 9);
    clickOn(control(window, QStringLiteral("Command1")));
    // Posted and pending events are delivered first, so an end that was deferred would already
    // show in the ended count.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!forms().isLoaded<Form0>());
    QCOMPARE(ended.count(), 0);
    // Only Form10 is still loaded, which is why the program goes on.
    QCOMPARE(forms().loadedCount(), 1);

    // With no settings window loaded, Form10's Close brings a new one. It opens on page 6, and its
    // lists are kPrinters without A1, and kExtensions.
    clickOn(control(forms().loaded<Form10>(), QStringLiteral("Command1")));
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    QVERIFY(!forms().isLoaded<Form10>());
    window = forms().loaded<Form0>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(strip(*window)->currentIndex(), 6);
    showEveryPage(window);
    QCOMPARE(itemsOf(control(window, QStringLiteral("Combo2"))), kPrinters);
    QCOMPARE(itemsOf(control(window, QStringLiteral("List3"))), kExtensions);

    clickOn(control(window, QStringLiteral("Command1")));
    // QTRY_COMPARE waits because the ended signal may arrive only after the event loop runs.
    QTRY_COMPARE(ended.count(), 1);
  }

  // Form10's own close box only unloads it: the program ends once no window
  // is left.
  void form10CloseBox() {
    // Closing Form10 while Form0 is loaded leaves the program running. Quitting Form0 while a
    // second Form10 is open does too. Only closing that last Form10 ends it.
    program.emplace(kSettara, orlin::Version{7, 0, 0});
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    Form0& window = open();
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    forms().loaded<Form10>()->close();
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    QVERIFY(forms().isLoaded<Form0>());
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    clickOn(control(&window, QStringLiteral("Command1")));
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    forms().loaded<Form10>()->close();
    QTRY_COMPARE(ended.count(), 1);
  }

 private:
  // Each test reads its host records and forms through this program.
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_SettingsWindows)
#include "tst_settings_windows.moc"
