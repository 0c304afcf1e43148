// The settings window's messages, in both programs that show it, and its
// printer and extension lists: adding, removing, emptying.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "SettingsWindow.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "utilities/Form0.h"

using orlin::forms;
using orlin::testing::clickItem;
using orlin::testing::control;
using orlin::testing::showEveryPage;
using orlin::testing::TestProgram;
using orlin::utilities::Form0;
using namespace orlin::testing::settings;

// Each test gets a fresh TestProgram from init and loses it in cleanup, so printers added or
// removed in one test or data row never carry over to the next.
class tst_SettingsLists : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Only messages replaces this default program. emplace destroys the old one first, so the
  // replacement is the only one alive.
  void init() { program.emplace(); }
  // Dropping the program also discards its host's record of messages and beeps, so each test
  // counts them from zero.
  void cleanup() { program.reset(); }

  // The four rows are added once for each program title, giving eight rows. The "vestra: " or
  // "settara: " prefix keeps their names apart. Page is the tab index handed to act, name the
  // control clicked, and text the one message expected.
  void messages_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (const QString& title : {kVestra, kSettara}) {
      // Any title other than kVestra gets the settara prefix.
      const QByteArray who = title == kVestra ? "vestra: " : "settara: ";
      QTest::newRow((who + "Label19").constData()) << title << 9 << "Label19"
                                                   << "Chooser version 7.71";
      QTest::newRow((who + "Label24").constData()) << title << 7 << "Label24"
                                                   << "Version 1.10a";
      // The remove buttons are clicked in a freshly opened window, so nothing is chosen yet; that
      // is why the expected texts are the nothing-selected messages.
      QTest::newRow((who + "Remove Printer").constData()) << title << 9 << "Command6"
                                                          << "No printer selected";
      QTest::newRow((who + "Remove Extension").constData()) << title << 5 << "Command8"
                                                            << "No extension selected";
    }
  }

  void messages() {
    QFETCH(QString, title);
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The program must be replaced before open(), so that the window and the host checked below
    // belong to the row's program and version.
    program.emplace(title,
                    title == kVestra ? orlin::Version{11, 20, 9000} : orlin::Version{7, 0, 0});
    Form0& window = open();
    act(window, page, name, Action::Click, {});
    // One click raises exactly one message. It is captioned with the program's title, has no icon
    // and comes without a beep.
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages.first().title, title);
    QCOMPARE(program->host().messages.first().text, text);
    QCOMPARE(program->host().messages.first().icon, orlin::MessageIcon::None);
    QCOMPARE(program->host().beeps, 0);
    // Every page is shown before Combo2 and List3 are read. This checks that none of the clicks
    // changed either list.
    showEveryPage(&window);
    QCOMPARE(itemsOf(control(&window, QStringLiteral("Combo2"))), kPrinters);
    QCOMPARE(itemsOf(control(&window, QStringLiteral("List3"))), kExtensions);
  }

  // Printers are placed in order, compared without regard to case, and an equal name goes after
  // the one already there. For example, "s450" ranks after "S400" and before "S520", so it lands
  // at index 3. "orlin s300" equals "Orlin S300" and goes right after it. Two blanks rank before
  // letters, so they go to the top. An empty name adds nothing.
  void addPrinter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("printers");
    QTest::newRow("empty: nothing") << "" << kPrinters;
    QTest::newRow("duplicate next to the first")
        << "Orlin S300"
        << QStringList{"Orlin S300", "Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D"};
    QTest::newRow("case ignored") << "orlin s300"
                                  << QStringList{"Orlin S300", "orlin s300", "OrlinWriter",
                                                 "S400",       "S520",       "S820/820D"};
    QTest::newRow("before all: at the top")
        << "Laser"
        << QStringList{"Laser", "Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D"};
    QTest::newRow("in between, lower case")
        << "s450" << QStringList{"Orlin S300", "OrlinWriter", "S400", "s450", "S520", "S820/820D"};
    QTest::newRow("after all: at the bottom")
        << "Zeta 9"
        << QStringList{"Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D", "Zeta 9"};
    QTest::newRow("blanks are a name")
        << "  " << QStringList{"  ", "Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D"};
  }

  // Types the row's name into Text7 on page 9 and presses Command5. Nothing else may happen: no
  // message, no beep, the text stays in the box, and no entry is chosen.
  void addPrinter() {
    QFETCH(QString, name);
    QFETCH(QStringList, printers);
    Form0& window = open();
    choosePage(window, 9);
    auto* text = control<QLineEdit>(&window, QStringLiteral("Text7"));
    text->setFocus();
    QTest::keyClicks(text, name);
    clickOn(control(&window, QStringLiteral("Command5")));
    QCOMPARE(itemsOf(control(&window, QStringLiteral("Combo2"))), printers);
    // -1 means adding does not select the new printer, not even one placed at index 0.
    QCOMPARE(control<QComboBox>(&window, QStringLiteral("Combo2"))->currentIndex(), -1);
    QCOMPARE(text->text(), name);
    QVERIFY(program->host().messages.isEmpty());
    QCOMPARE(program->host().beeps, 0);
  }

  // The first press, with nothing chosen, gives one message. Choosing index 2 and pressing again
  // removes S400 without a new message. Because the removal leaves nothing chosen, the third press
  // gives the second message.
  void removePrinter() {
    Form0& window = open();
    choosePage(window, 9);
    auto* printers = control<QComboBox>(&window, QStringLiteral("Combo2"));
    QWidget* remove = control(&window, QStringLiteral("Command6"));
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 1);
    chooseItem(printers, 2);
    QCOMPARE(printers->currentText(), QStringLiteral("S400"));
    clickOn(remove);
    QCOMPARE(itemsOf(printers), (QStringList{"Orlin S300", "OrlinWriter", "S520", "S820/820D"}));
    // After the removal nothing is chosen. That is why the press at the next step reports instead
    // of removing another printer.
    QCOMPARE(printers->currentIndex(), -1);
    QCOMPARE(program->host().messages.size(), 1);
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 2);
    QCOMPARE(program->host().messages.last().text, QStringLiteral("No printer selected"));
    QCOMPARE(program->host().beeps, 0);
  }

  // An emptied printer list takes a new printer without choosing it.
  void printerListEmptiedAndRefilled() {
    // Each pass chooses the current first printer and removes it, so the count drops by one a
    // pass. kPrinters takes five passes, and none of them raises a message.
    Form0& window = open();
    choosePage(window, 9);
    auto* printers = control<QComboBox>(&window, QStringLiteral("Combo2"));
    while (printers->count() > 0) {
      chooseItem(printers, 0);
      clickOn(control(&window, QStringLiteral("Command6")));
    }
    QVERIFY(program->host().messages.isEmpty());
    // A press on the empty list still gives the nothing-selected message.
    clickOn(control(&window, QStringLiteral("Command6")));
    QCOMPARE(program->host().messages.size(), 1);
    QTest::keyClicks(control(&window, QStringLiteral("Text7")), QStringLiteral("S900"));
    clickOn(control(&window, QStringLiteral("Command5")));
    // The only printer, S900, is left unchosen, just as in a full list.
    QCOMPARE(itemsOf(printers), QStringList{QStringLiteral("S900")});
    QCOMPARE(printers->currentIndex(), -1);
  }

  // Unlike printers, extensions are appended at the end without sorting. "Laser" goes last even
  // though it would rank before other names. A duplicate is appended again, a blank counts as a
  // name, and an empty name adds nothing.
  void addExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("empty: nothing") << "" << kExtensions;
    QTest::newRow("at the end, unsorted") << "Laser" << (kExtensions + QStringList{"Laser"});
    QTest::newRow("duplicate") << "S300" << (kExtensions + QStringList{"S300"});
    QTest::newRow("blanks are a name") << " " << (kExtensions + QStringList{" "});
  }

  // Page 5's Text8 and Command7 match Text7 and Command5 on the printer page. The box keeps its
  // text, and adding raises no message or beep.
  void addExtension() {
    QFETCH(QString, name);
    QFETCH(QStringList, extensions);
    Form0& window = open();
    choosePage(window, 5);
    auto* text = control<QLineEdit>(&window, QStringLiteral("Text8"));
    QTest::keyClicks(text, name);
    clickOn(control(&window, QStringLiteral("Command7")));
    QCOMPARE(itemsOf(control(&window, QStringLiteral("List3"))), extensions);
    QCOMPARE(text->text(), name);
    QVERIFY(program->host().messages.isEmpty());
    QCOMPARE(program->host().beeps, 0);
  }

  // Removing row 2 leaves three extensions with no current row and no selection. The next press
  // therefore reports that nothing is selected.
  void removeExtension() {
    Form0& window = open();
    choosePage(window, 5);
    auto* list = control<QListWidget>(&window, QStringLiteral("List3"));
    QWidget* remove = control(&window, QStringLiteral("Command8"));
    clickItem(list, 2);
    // The beep count comes from clicking the row itself. The check after the removal shows that
    // removing adds no beeps.
    QCOMPARE(program->host().beeps, 9);
    clickOn(remove);
    QCOMPARE(itemsOf(list), (QStringList{"OrlinWriter", "System ", "S300"}));
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(program->host().beeps, 9);
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages.first().text, QStringLiteral("No extension selected"));
    // Removing every one leaves the list empty; one more press says so.
    while (list->count() > 0) {
      // The last row is chosen each pass, so every press has a selection and adds no message. The
      // count is still 1 after the loop.
      clickItem(list, list->count() - 1);
      clickOn(remove);
    }
    QCOMPARE(program->host().messages.size(), 1);
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 2);
  }

 private:
  // An optional, so init, cleanup and messages can build and destroy the program at will. host()
  // exposes the recorded messages, beeps and other records.
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_SettingsLists)
#include "tst_settings_lists.moc"
