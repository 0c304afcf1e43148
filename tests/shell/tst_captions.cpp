// Every caption and label shows whole, as the designs lay them out: what a
// design shows on one line fits its control's width, and a caption of
// several lines shows all of them within the control's height. CTest runs
// this program at scale factors 1, 1.5 and 2 (QT_SCALE_FACTOR).
#include <QTest>
#include <optional>

#include "Captions.h"
#include "TestMain.h"
#include "Windows.h"

class tst_Captions : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // One row per window, and per state beyond its opening.
  void everyCaptionShowsWhole_data() { orlin::testing::addEveryState(); }
  void everyCaptionShowsWhole() {
    QFETCH(orlin::testing::Open, open);
    orlin::Form* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QStringList cuts = orlin::testing::cutCaptions(window);
    QVERIFY2(cuts.isEmpty(),
             qPrintable(QStringLiteral("cut captions:\n") + cuts.join(QLatin1Char('\n'))));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Captions)

#include "tst_captions.moc"
