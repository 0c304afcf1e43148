// The settings window's controls that answer with beeps, and those that
// must not; the check boxes that disable themselves.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "SettingsWindow.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/TextBox.h"
#include "utilities/Form0.h"

using orlin::forms;
using orlin::testing::clickItem;
using orlin::testing::control;
using orlin::testing::TestProgram;
using orlin::utilities::Form0;
using namespace orlin::testing::settings;

class tst_SettingsBeeps : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A new TestProgram is emplaced before every test function and every data row, so beep counts
  // and loaded forms never carry over from one test to the next.
  void init() { program.emplace(); }
  // Resetting the optional destroys the program after each test, so the next init starts from an
  // empty state.
  void cleanup() { program.reset(); }

  // The designs' controls that answer with beeps, and those that must not.
  void beeps_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("beeps");
    QTest::newRow("Check1") << 0 << "Check1" << Action::Click << "" << 1;
    QTest::newRow("Check3 On") << 5 << "Check3" << Action::Click << "" << 9;
    QTest::newRow("Check4 Off") << 5 << "Check4" << Action::Click << "" << 9;
    QTest::newRow("Text1 one letter") << 2 << "Text1" << Action::Type << "a" << 1;
    QTest::newRow("Text1 Enter") << 2 << "Text1" << Action::Type << "\r" << 1;
    QTest::newRow("Text2 five letters") << 2 << "Text2" << Action::Type << "12:30" << 5;
    QTest::newRow("Text5") << 7 << "Text5" << Action::Type << "isp" << 3;
    QTest::newRow("Text6") << 7 << "Text6" << Action::Type << "m" << 1;
    // Rows marked "no event" expect zero beeps even though keys are typed, so those boxes answer
    // typing silently.
    QTest::newRow("Text4 no event") << 3 << "Text4" << Action::Type << "7" << 0;
    QTest::newRow("Text7 no event") << 9 << "Text7" << Action::Type << "S" << 0;
    QTest::newRow("Combo1 one letter") << 6 << "Combo1" << Action::Type << "x" << 1;
    // Choosing an item by index must not beep, even though typing one letter into the same Combo1
    // beeps once.
    QTest::newRow("Combo1 choosing an item") << 6 << "Combo1" << Action::ChooseItem << "2" << 0;
    QTest::newRow("Combo2 choosing a printer") << 9 << "Combo2" << Action::ChooseItem << "2" << 0;
    QTest::newRow("List1") << 4 << "List1" << Action::ClickItem << "1" << 9;
    QTest::newRow("List2") << 4 << "List2" << Action::ClickItem << "0" << 9;
    QTest::newRow("List3") << 5 << "List3" << Action::ClickItem << "3" << 9;
    QTest::newRow("List4 640x480") << 6 << "List4" << Action::ClickItem << "0" << 1;
    QTest::newRow("Command2 C:\\") << 8 << "Command2" << Action::Click << "" << 1;
    QTest::newRow("Command3 Orlin System") << 8 << "Command3" << Action::Click << "" << 1;
    QTest::newRow("Command4 Setup Printer") << 9 << "Command4" << Action::Click << "" << 1;
    // Track and thumb clicks must give the same count, so where on the slider the click lands does
    // not change the number of beeps.
    QTest::newRow("Slider1 on the track") << 6 << "Slider1" << Action::ClickTrack << "" << 45;
    QTest::newRow("Slider1 on the thumb") << 6 << "Slider1" << Action::ClickThumb << "" << 45;
    QTest::newRow("Picture1") << 6 << "Picture1" << Action::Click << "" << 0;
    QTest::newRow("Label19") << 9 << "Label19" << Action::Click << "" << 0;
    // Add Printer is clicked with Text7 still empty and must stay silent.
    QTest::newRow("Add Printer, nothing typed") << 9 << "Command5" << Action::Click << "" << 0;
    QTest::newRow("Font button") << 11 << "Command10" << Action::Click << "" << 0;
  }

  // Each row opens the settings window, performs one action on one control and compares the
  // program's beep counter with the expected count; because init creates a fresh program, the
  // counter holds only this row's beeps.
  void beeps() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(Action, action);
    QFETCH(QString, argument);
    QFETCH(int, beeps);
    // The window is opened before act, which selects the row's page itself; choosing that page is
    // expected not to beep, since rows such as Text4 expect zero.
    Form0& window = open();
    act(window, page, name, action, argument);
    QCOMPARE(program->host().beeps, beeps);
  }

  // A list box beeps each time the user picks an item: another one, the same
  // one again, or one reached with the arrow keys.
  void listBeepsOnEveryPick() {
    // The beep counter accumulates across picks: each of the four picks adds exactly one, giving
    // 1, 2, 3, 4.
    Form0& window = open();
    auto* list = control<QListWidget>(&window, QStringLiteral("List4"));
    clickItem(list, 0);
    QCOMPARE(program->host().beeps, 1);
    // Picking row 0 a second time still beeps, so the beep follows the pick, not a change of
    // selection.
    clickItem(list, 0);
    QCOMPARE(program->host().beeps, 2);
    clickItem(list, 2);
    QCOMPARE(program->host().beeps, 3);
    // Focus must be on the list for the arrow key to reach it; Down moves from row 2 to row 3 and
    // counts as a fourth pick.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(program->host().beeps, 4);
  }

  // Each edit counts once: five typed characters into Text2 give 5, a Backspace gives 6, then
  // three characters and a Backspace in Text1 add 4 more, making 10.
  void textChangesBeepOncePerChange() {
    Form0& window = open();
    choosePage(window, 2);
    auto* time = control<QLineEdit>(&window, QStringLiteral("Text2"));
    time->setFocus();
    QTest::keyClicks(time, QStringLiteral("abcde"));
    QCOMPARE(program->host().beeps, 5);
    QTest::keyClick(time, Qt::Key_Backspace);
    QCOMPARE(program->host().beeps, 6);
    // Text1 is the project's own TextBox, not a QLineEdit, so it is looked up with that type.
    auto* date = control<orlin::TextBox>(&window, QStringLiteral("Text1"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("1/2"));
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(program->host().beeps, 10);
  }

  // Item choices, whether made by index or with the Up arrow, must stay silent; only text typed
  // into the editable line beeps.
  void combo1BeepsOnTypedChangesOnly() {
    Form0& window = open();
    auto* combo = control<QComboBox>(&window, QStringLiteral("Combo1"));
    // Index 4 of the seven designed items is "iOrlin (CRT)"; Key_Up then moves to index 3.
    chooseItem(combo, 4);
    QCOMPARE(combo->currentText(), QStringLiteral("iOrlin (CRT)"));
    QCOMPARE(program->host().beeps, 0);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), 3);
    QCOMPARE(program->host().beeps, 0);
    // Selecting all first makes the typed "1" replace the whole text, so currentText becomes
    // exactly "1" after a single beep.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("1"));
    QCOMPARE(program->host().beeps, 1);
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    // After Return the count stays at the seven designed items, so pressing Return adds no item to
    // the list.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->count(), 7);
  }

  // Both orders are tried, so the rule holds whichever of Check3 and Check4 is clicked first.
  void onOffRule_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("Off first") << "Check4"
                               << "Check3";
    QTest::newRow("On first") << "Check3"
                              << "Check4";
  }

  // Clicking the first box checks it and disables it (9 beeps). The second box stays enabled and
  // toggles checked, unchecked, checked over three clicks, adding 9 each time: 18, 27, 36. A final
  // click on the disabled first box changes nothing, and the count stays at 36.
  void onOffRule() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    Form0& window = open();
    choosePage(window, 5);
    auto* firstBox = control<QCheckBox>(&window, first);
    auto* secondBox = control<QCheckBox>(&window, second);
    clickCheck(firstBox);
    QVERIFY(firstBox->isChecked());
    QVERIFY(!firstBox->isEnabled());
    QVERIFY(secondBox->isEnabled());
    QCOMPARE(program->host().beeps, 9);
    for (int click = 1; click <= 3; ++click) {
      clickCheck(secondBox);
      // Clicks 1 and 3 are odd, so the box is checked after them; click 2 leaves it unchecked.
      QCOMPARE(secondBox->isChecked(), click % 2 == 1);
      QVERIFY(secondBox->isEnabled());
      QCOMPARE(program->host().beeps, 9 + 9 * click);
    }
    clickCheck(firstBox);
    QVERIFY(firstBox->isChecked());
    QCOMPARE(program->host().beeps, 36);
  }

  // Check1 disables itself once checked, so the second click neither unchecks it nor beeps, and
  // the count stays at 1.
  void check1DisablesItself() {
    Form0& window = open();
    choosePage(window, 0);
    auto* box = control<QCheckBox>(&window, QStringLiteral("Check1"));
    clickCheck(box);
    QVERIFY(box->isChecked());
    QVERIFY(!box->isEnabled());
    clickCheck(box);
    QVERIFY(box->isChecked());
    QCOMPARE(program->host().beeps, 1);
  }

 private:
  // Held in an optional so that init and cleanup can build and destroy a whole program around each
  // test.
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_SettingsBeeps)
#include "tst_settings_beeps.moc"
