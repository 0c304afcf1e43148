// Timer semantics: interval 0 never fires, setting the interval or enabling
// restarts the count, interval 1 fires repeatedly, end() silences timers.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <optional>

#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/Timer.h"

using orlin::Timer;

class tst_Timer : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void intervalZeroOrDisabledNeverFires_data() {
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("interval 0, enabled") << 0 << true;
    QTest::newRow("interval 1, disabled") << 1 << false;
  }
  void intervalZeroOrDisabledNeverFires() {
    QFETCH(int, interval);
    QFETCH(bool, enabled);
    Timer timer(nullptr, interval, enabled);
    QSignalSpy ticks(&timer, &Timer::timeout);
    expectSilentWhileReferenceTicks(ticks);
  }

  void intervalOneFiresRepeatedly() {
    Timer timer(nullptr, 1);
    QSignalSpy ticks(&timer, &Timer::timeout);
    QTRY_VERIFY(ticks.count() >= 3);
  }

  // However loaded the machine, a tick never comes sooner than one interval
  // after the count was restarted.
  void settingTheIntervalOrEnablingRestartsTheCount_data() {
    QTest::addColumn<bool>("byEnabling");
    QTest::newRow("set interval") << false;
    QTest::newRow("disable and enable") << true;
  }
  void settingTheIntervalOrEnablingRestartsTheCount() {
    QFETCH(bool, byEnabling);
    constexpr int interval = 200;
    Timer timer(nullptr, interval);
    // The count restarts three quarters of the way through.
    QTimer threeQuarters;
    threeQuarters.setTimerType(Qt::PreciseTimer);
    threeQuarters.setSingleShot(true);
    QSignalSpy passed(&threeQuarters, &QTimer::timeout);
    threeQuarters.start(interval * 3 / 4);
    QVERIFY(passed.wait());
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    if (byEnabling) {
      timer.setEnabled(false);
      timer.setEnabled(true);
    } else {
      timer.setInterval(interval);
    }
    qint64 firstTick = -1;
    connect(&timer, &Timer::timeout, this, [&] {
      if (firstTick < 0) firstTick = sinceRestart.elapsed();
    });
    QTRY_VERIFY(firstTick >= 0);
    QVERIFY2(firstTick >= interval - 1, qPrintable(QString::number(firstTick)));
  }

  void noTickAfterEnd() {
    Timer timer(nullptr, 1);
    QSignalSpy ticks(&timer, &Timer::timeout);
    orlin::forms().end();
    expectSilentWhileReferenceTicks(ticks);
  }

 private:
  // Waits until a plain Qt timer at the fastest interval has ticked three
  // times, long enough for any ticking timer to have ticked too, and checks
  // that the spied one stayed silent meanwhile.
  static void expectSilentWhileReferenceTicks(const QSignalSpy& ticks) {
    QTimer reference;
    reference.setTimerType(Qt::PreciseTimer);
    QSignalSpy referenceTicks(&reference, &QTimer::timeout);
    reference.start(Timer::kFastestInterval);
    QTRY_VERIFY(referenceTicks.count() >= 3);
    QCOMPARE(ticks.count(), 0);
  }

  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Timer)
#include "tst_timer.moc"
