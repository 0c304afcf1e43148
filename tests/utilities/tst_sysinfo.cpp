// "About this computer" (Form1) and the system profiler (Form8), as vestra
// and the companion programs show them: the running program's folder and
// version, the release line, the memory gauges, "Quit", and what a screen
// reader reads.
#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "TestMain.h"
#include "runtime/DriveList.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "utilities/Form1.h"
#include "utilities/Form8.h"

using orlin::forms;
using orlin::Version;
using orlin::testing::TestProgram;
using orlin::utilities::Form1;
using orlin::utilities::Form8;

// Lets Version be stored as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(orlin::Version)

using orlin::testing::control;

namespace {

QString caption(QWidget* window, const char* name) { return control<QLabel>(window, name)->text(); }

// With no position given, QTest clicks the control's centre.
void click(QWidget* window, const char* name) {
  QTest::mouseClick(control(window, name), Qt::LeftButton);
}

// Returns an empty string when the widget has no accessible interface, so such a control counts as
// misread instead of crashing.
QString readName(QWidget* widget) {
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
  return node ? node->text(QAccessible::Name) : QString();
}

// The controls a screen reader would announce by their internal name.
QStringList readByInternalName(QWidget* window) {
  // Only controls visible within the window and given a name are checked. Entries use the same
  // "name reads" form as the expect lambda, so both lists merge and deduplicate.
  QStringList found;
  for (QWidget* widget : window->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(window) || widget->objectName().isEmpty()) continue;
    if (readName(widget) == widget->objectName())
      found << QStringLiteral("%1 reads \"%1\"").arg(widget->objectName());
  }
  return found;
}

// The leading space is part of the text; the label must match it exactly.
const QString kRelease =
    QStringLiteral(" Release 7.0, Copyright \u00A9 2002-2003 Dunmere Software");

}  // namespace

// There is no init: each test builds its own program, often with a chosen title and version, and
// cleanup discards it.
class tst_SystemInformation : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cleanup() { program.reset(); }

  // The folder and version are those of the program that shows the window.
  void folderAndVersionOfTheRunningProgram_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<Version>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("vestra") << "Orlin Vestra" << Version{11, 20, 9000} << "Version 11.20";
    QTest::newRow("corvale") << "About Orlin System" << Version{11, 20, 9000} << "Version 11.20";
    QTest::newRow("rigview") << "Orlin System Profiler" << Version{7, 0, 0} << "Version 7.0";
    QTest::newRow("major 5, minor 0") << "Five" << Version{5, 0, 0} << "Version 5.0";
    QTest::newRow("no leading zeros") << "Three" << Version{3, 5, 12} << "Version 3.5";
  }
  // Both labels stay blank until clicked. The loop clicks twice to show that a second click leaves
  // the same text.
  void folderAndVersionOfTheRunningProgram() {
    QFETCH(QString, title);
    QFETCH(Version, version);
    QFETCH(QString, shown);
    program.emplace(title, version);
    Form1& about = forms().show<Form1>();
    QVERIFY(caption(&about, "Label22").isEmpty());
    QVERIFY(caption(&about, "Label3").isEmpty());

    for (int i = 0; i < 2; ++i) {
      click(&about, "Label22");
      click(&about, "Label3");
      QCOMPARE(caption(&about, "Label22"),
               QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
      QCOMPARE(caption(&about, "Label3"), shown);
    }

    // A window loaded afresh is blank again.
    about.close();
    QVERIFY(!forms().isLoaded<Form1>());
    Form1& again = forms().show<Form1>();
    QVERIFY(caption(&again, "Label22").isEmpty());
    QVERIFY(caption(&again, "Label3").isEmpty());
  }

  void releaseLineFillsTheBoldLabel() {
    program.emplace(QStringLiteral("Orlin System Profiler"), Version{7, 0, 0});
    Form8& profiler = forms().show<Form8>();
    QVERIFY(caption(&profiler, "Label10").isEmpty());
    click(&profiler, "Label9");
    QCOMPARE(caption(&profiler, "Label10"), kRelease);
    click(&profiler, "Label9");
    QCOMPARE(caption(&profiler, "Label10"), kRelease);

    // Quit unloads Form8, so show builds a new profiler whose Label10 is blank again.
    control<QPushButton>(&profiler, "Command1")->click();
    QVERIFY(caption(&forms().show<Form8>(), "Label10").isEmpty());
  }

  // The arrows move a gauge by ten, the trough by one; a reopened window
  // starts with every gauge at the left end again.
  void memoryGaugesStartAtTheLeftEnd() {
    // Each gauge starts at 0. A click 4 pixels from the right end hits the arrow and gives 10; a
    // click in the middle hits the trough and gives 11.
    program.emplace();
    Form1& about = forms().show<Form1>();
    for (const char* name : {"HScroll3", "HScroll1", "HScroll2"}) {
      auto* gauge = control<QScrollBar>(&about, name);
      QTest::mouseClick(gauge, Qt::LeftButton, {}, QPoint(gauge->width() - 4, gauge->height() / 2));
      QCOMPARE(gauge->value(), 10);
      QTest::mouseClick(gauge, Qt::LeftButton, {}, QPoint(gauge->width() / 2, gauge->height() / 2));
      QCOMPARE(gauge->value(), 11);
    }
    about.close();
    Form1& again = forms().show<Form1>();
    for (const char* name : {"HScroll3", "HScroll1", "HScroll2"})
      QCOMPARE(control<QScrollBar>(&again, name)->value(), 0);
  }

  // In rigview the profiler is the only window: "Quit" and the close box
  // end the program. In vestra the desktop stays.
  void profilerEndsTheProgramWhenAlone_data() {
    QTest::addColumn<bool>("byQuit");
    QTest::newRow("Quit") << true;
    QTest::newRow("close box") << false;
  }
  void profilerEndsTheProgramWhenAlone() {
    QFETCH(bool, byQuit);
    program.emplace(QStringLiteral("Orlin System Profiler"), Version{7, 0, 0});
    Form8& profiler = forms().show<Form8>();
    // The spy is made after show, so it counts only an end caused by the close below.
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    if (byQuit)
      QTest::mouseClick(control(&profiler, "Command1"), Qt::LeftButton);
    else
      profiler.close();
    QVERIFY(!forms().isLoaded<Form8>());
    QTRY_COMPARE(ended.count(), 1);
  }

  // With Form1 also loaded, Quit unloads only Form8. Form1 stays the same object. Events are then
  // processed, so a deferred end would have shown up before ended is checked.
  void quitLeavesOtherWindowsOpen() {
    program.emplace();
    Form1& about = forms().show<Form1>();
    Form8& profiler = forms().show<Form8>();
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    QTest::mouseClick(control(&profiler, "Command1"), Qt::LeftButton);
    QVERIFY(!forms().isLoaded<Form8>());
    QCOMPARE(forms().loaded<Form1>(), &about);
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
  }

  void driveListShowsTheCurrentDrive() {
    program.emplace(QStringLiteral("Orlin System Profiler"), Version{7, 0, 0});
    Form8& profiler = forms().show<Form8>();
    auto* drives = control<orlin::DriveList>(&profiler, "Drive1");
    QVERIFY(drives->count() >= 1);
    // The chosen drive must be the root of the current directory.
    QCOMPARE(drives->drive(), QStorageInfo(QDir::currentPath()).rootPath());
  }

  // Filled labels read what they show, the gauges read the labels beside
  // them, and no control reads as its internal name.
  void screenReaderReadsWhatAPersonSees() {
    program.emplace();
    Form1& about = forms().show<Form1>();
    Form8& profiler = forms().show<Form8>();
    click(&about, "Label22");
    click(&about, "Label3");
    click(&profiler, "Label9");
    QStringList misread;
    // Mismatches are collected instead of failing at the first, so one run prints every misread
    // control before the final comparison.
    const auto expect = [&](QWidget* window, const char* name, const QString& wanted) {
      const QString read = readName(control(window, name));
      if (read != wanted) misread << QStringLiteral("%1 reads \"%2\"").arg(name, read);
    };
    expect(&about, "Label22", caption(&about, "Label22"));
    expect(&about, "Label3", QStringLiteral("Version 11.20"));
    expect(&profiler, "Label10", kRelease);
    expect(&about, "HScroll3", QStringLiteral("Vestra"));
    expect(&about, "HScroll1", QStringLiteral("OrlinBrowser"));
    expect(&about, "HScroll2", QStringLiteral("Orlin Messenger"));
    expect(&profiler, "Command1", QStringLiteral("Quit"));
    misread << readByInternalName(&about) << readByInternalName(&profiler);
    // A control could appear in both the expect results and the internal-name scan, so duplicates
    // are removed before reporting.
    misread.removeDuplicates();
    if (!misread.isEmpty()) qInfo().noquote() << "misread:" << misread.join(QStringLiteral("; "));
    QCOMPARE(misread, QStringList());
  }

 private:
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_SystemInformation)
#include "tst_sysinfo.moc"
