// What a screen reader reads in every window: captions and texts, the labels
// that stand for input controls, never the design's internal names.
#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <functional>
#include <optional>

#include "Accessibility.h"
#include "Controls.h"
#include "TestMain.h"
#include "Windows.h"
#include "runtime/Forms.h"
#include "runtime/Timer.h"

using orlin::forms;

using orlin::testing::accessibleName;
using orlin::testing::control;
using orlin::testing::Open;
using orlin::testing::show;

// Each test function, and each row of a data-driven one, runs against a fresh TestProgram held in
// the program member.
class tst_Accessibility : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // QTest calls init before every test function and every data row, so no window or host state
  // carries over between rows.
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // One row per window.
  void everyWindowReadsAsSeen_data() { orlin::testing::addEveryWindow(); }
  void everyWindowReadsAsSeen() {
    QFETCH(Open, open);
    // accessibilityFaults returns one line per fault, and an empty list passes. The lines are
    // joined with newlines so that one failure reports every fault in the window at once.
    const QStringList faults = orlin::testing::accessibilityFaults(open());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // Input controls read the label that stands for them.
  void inputsReadTheirLabels_data() {
    QTest::addColumn<Open>("open");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Each row pairs an Open callable with a control's object name and the name a screen reader
    // should read for it.
    QTest::newRow("notes") << show<orlin::shell::Form11>() << "btext"
                           << "Notes area";
    QTest::newRow("volume") << show<orlin::utilities::Form0>() << "Slider1"
                            << "Volume";
    QTest::newRow("date") << show<orlin::utilities::Form0>() << "Text1"
                          << "Date";
    QTest::newRow("monitor") << show<orlin::utilities::Form0>() << "Combo1"
                             << "Monitor Profile";
    QTest::newRow("resolution") << show<orlin::utilities::Form0>() << "List4"
                                << "Resolution";
    QTest::newRow("printer name") << show<orlin::utilities::Form0>() << "Text7"
                                  << "Type in Printer name";
  }
  void inputsReadTheirLabels() {
    QFETCH(Open, open);
    QFETCH(QString, control);
    QFETCH(QString, name);
    orlin::Form* window = open();
    // Every page is shown before the lookup, so the control's accessible name is read whichever
    // page the window opened on.
    orlin::testing::showEveryPage(window);
    QCOMPARE(accessibleName(orlin::testing::control(window, control)), name);
  }

  // Labels filled at run time read what they show.
  void filledLabelsReadTheirText() {
    orlin::Form& about = forms().show<orlin::shell::frmAbout>();
    // The default TestProgram's version reads as 11.20.9000, the text the label was filled with
    // when the window loaded.
    QCOMPARE(accessibleName(control(&about, "lblVersion")), QStringLiteral("Version 11.20.9000"));

    orlin::Form& desktop = forms().show<orlin::shell::Form11>();
    program->host().time = QStringLiteral("10:11:12");
    // Emitting the timer's timeout directly runs the clock update at once with the host time just
    // set. Waiting for a real tick would give neither.
    Q_EMIT desktop.findChild<orlin::Timer*>()->timeout();
    QCOMPARE(accessibleName(control(&desktop, "lbltime")), QStringLiteral("10:11:12"));
  }

 private:
  // The TestProgram is optional so that init can build one and cleanup can destroy it around each
  // test.
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Accessibility)

#include "tst_accessibility.moc"
