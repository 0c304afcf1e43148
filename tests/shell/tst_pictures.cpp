// Every window looks as it did when its reference picture was taken: drawn
// offscreen at 96 dpi with the suite's fonts, compared pixel by pixel with a
// small tolerance for antialiasing. A window that differs leaves its picture
// and a picture of the differences (red where they differ) in the test's
// working folder.
//
// After a change meant to alter how windows look, take new references with
//   ORLIN_UPDATE_PICTURES=1 ctest --test-dir build/ci -R "tst_pictures|tst_browser$"
// and look at the changed pictures in tests/pictures before committing.
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <optional>

#include "Pictures.h"
#include "TestMain.h"
#include "Windows.h"
#include "runtime/Timer.h"

class tst_Pictures : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // A caret shows steadily instead of blinking.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void everyWindowLooksAsBefore_data() { orlin::testing::addEveryWindow(); }
  void everyWindowLooksAsBefore() {
    QFETCH(orlin::testing::Open, open);
    orlin::Form* window = open();
    // Drawn as it opens, before any timer's first tick (the desktop's clock
    // would show the time of the test).
    for (orlin::Timer* timer : window->findChildren<orlin::Timer*>()) timer->setEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    orlin::testing::expectLooksAsBefore(
        window, orlin::testing::pictureName(QString::fromLatin1(QTest::currentDataTag())));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Pictures)

#include "tst_pictures.moc"
