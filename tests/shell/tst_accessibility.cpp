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
#include "accessories/Form12.h"
#include "accessories/Form13.h"
#include "accessories/Form18.h"
#include "accessories/Form6.h"
#include "accessories/Form7.h"
#include "accessories/frmcmd.h"
#include "accessories/frmcopy.h"
#include "accessories/frmprntcnr.h"
#include "diskwright/Form1.h"
#include "diskwright/frmSplash.h"
#include "runtime/Forms.h"
#include "runtime/Timer.h"
#include "shell/Form11.h"
#include "shell/Form14.h"
#include "shell/Form2.h"
#include "shell/Form3.h"
#include "shell/Form4.h"
#include "shell/Form5.h"
#include "shell/FrmTrash.h"
#include "shell/Frmapps.h"
#include "shell/frmAbout.h"
#include "utilities/Form0.h"
#include "utilities/Form1.h"
#include "utilities/Form10.h"
#include "utilities/Form8.h"

using orlin::forms;

using orlin::testing::control;

namespace {

using Open = std::function<orlin::Form*()>;

template <class T>
Open show() {
  return [] { return &forms().show<T>(); };
}

QString accessibleName(QWidget* control) {
  return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

}  // namespace

class tst_Accessibility : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // One row per window.
  void everyWindowReadsAsSeen_data() {
    QTest::addColumn<Open>("open");
    QTest::newRow("Form5 (splash)") << show<orlin::shell::Form5>();
    QTest::newRow("Form11 (desktop)") << show<orlin::shell::Form11>();
    QTest::newRow("Form2 (shutdown)") << show<orlin::shell::Form2>();
    QTest::newRow("frmAbout") << show<orlin::shell::frmAbout>();
    QTest::newRow("Form0 (settings)") << show<orlin::utilities::Form0>();
    QTest::newRow("Form10 (sound info)") << show<orlin::utilities::Form10>();
    QTest::newRow("Form1 (about this computer)") << show<orlin::utilities::Form1>();
    QTest::newRow("Form8 (profiler)") << show<orlin::utilities::Form8>();
    QTest::newRow("Form3 (hard disk)") << show<orlin::shell::Form3>();
    QTest::newRow("Frmapps (applications)") << show<orlin::shell::Frmapps>();
    QTest::newRow("Form14 (system folder)") << show<orlin::shell::Form14>();
    QTest::newRow("Form4 (works)") << show<orlin::shell::Form4>();
    QTest::newRow("FrmTrash (trash)") << show<orlin::shell::FrmTrash>();
    QTest::newRow("Form12 (office)") << show<orlin::accessories::Form12>();
    QTest::newRow("Form13 (word processor)") << show<orlin::accessories::Form13>();
    QTest::newRow("Form18 (sketch pad)") << show<orlin::accessories::Form18>();
    QTest::newRow("frmcopy (file copy)") << show<orlin::accessories::frmcopy>();
    QTest::newRow("Form7 (memo)") << show<orlin::accessories::Form7>();
    QTest::newRow("frmprntcnr (print center)") << show<orlin::accessories::frmprntcnr>();
    QTest::newRow("frmcmd (command prompt)") << show<orlin::accessories::frmcmd>();
    QTest::newRow("Form6 (help)") << show<orlin::accessories::Form6>();
    QTest::newRow("Form1 (diskwright)") << show<orlin::diskwright::Form1>();
    QTest::newRow("frmSplash (diskwright about)") << show<orlin::diskwright::frmSplash>();
  }
  void everyWindowReadsAsSeen() {
    QFETCH(Open, open);
    const QStringList faults = orlin::testing::accessibilityFaults(open());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // Input controls read the label that stands for them.
  void inputsReadTheirLabels_data() {
    QTest::addColumn<Open>("open");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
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
    QCOMPARE(accessibleName(window->findChild<QWidget*>(control)), name);
  }

  // Labels filled at run time read what they show.
  void filledLabelsReadTheirText() {
    orlin::Form& about = forms().show<orlin::shell::frmAbout>();
    QCOMPARE(accessibleName(control(&about, "lblVersion")), QStringLiteral("Version 11.20.9000"));

    orlin::Form& desktop = forms().show<orlin::shell::Form11>();
    program->host().time = QStringLiteral("10:11:12");
    Q_EMIT desktop.findChild<orlin::Timer*>()->timeout();
    QCOMPARE(accessibleName(control(&desktop, "lbltime")), QStringLiteral("10:11:12"));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Accessibility)

#include "tst_accessibility.moc"
