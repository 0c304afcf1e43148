// How long the browser window takes to appear after the desktop asks for it:
// the first time, when the browser module and the web engine start (goal:
// within 1.5 s), and each later time, when the engine already runs (goal:
// within 100 ms). Run it once per figure wanted: the first open happens once
// per process.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>

#include "runtime/Forms.h"
#include "runtime/Program.h"
#include "runtime/QtHost.h"
#include "runtime/Run.h"

namespace {

// Stands for the desktop, which stays open while the browser comes and goes.
class Desktop : public orlin::Form {
  Q_OBJECT
};

// Notes the first paint of the browser window. It watches the whole
// application: the window shows itself while it loads, before anyone can
// watch it alone.
class PaintWatch : public QObject {
 public:
  PaintWatch() { qApp->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("frmBrowser"))
      painted = true;
    return false;
  }
};

// Shows the browser as the desktop's button does; seconds until it has been
// painted, and until its browser area is ready, the engine started.
struct Opening {
  double built = 0;
  double painted = 0;
  double ready = 0;
};

bool openedBefore = false;

Opening openBrowser() {
  openedBefore = true;
  PaintWatch watch;
  QElapsedTimer clock;
  clock.start();
  orlin::Form* window = orlin::forms().show(QStringLiteral("frmBrowser"));
  Opening opening;
  opening.built = clock.nsecsElapsed() / 1e9;
  while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  opening.painted = clock.nsecsElapsed() / 1e9;
  // The engine shows the page through a widget of its own, made once it runs.
  const QWidget* area = window->findChild<QWidget*>(QStringLiteral("frmbbrowse"));
  while (!area->focusProxy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  opening.ready = clock.nsecsElapsed() / 1e9;
  return opening;
}

void closeBrowser() {
  QPointer<orlin::Form> window = orlin::forms().form(QStringLiteral("frmBrowser")).value();
  window->close();
  while (window) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void BM_FirstOpen(benchmark::State& state) {
  for (auto _ : state) {
    if (openedBefore) {
      state.SkipWithError("the browser has been opened before in this process");
      break;
    }
    const Opening opening = openBrowser();
    state.SetIterationTime(opening.painted);
    state.counters["built_ms"] = opening.built * 1000;
    state.counters["ready_ms"] = opening.ready * 1000;
    closeBrowser();
  }
}
BENCHMARK(BM_FirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterOpen(benchmark::State& state) {
  double built = 0;
  for (auto _ : state) {
    const Opening opening = openBrowser();
    state.SetIterationTime(opening.painted);
    built += opening.built;
    state.PauseTiming();
    closeBrowser();
    state.ResumeTiming();
  }
  state.counters["built_ms"] = benchmark::Counter(built * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LaterOpen)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orlin::prepareApplication();
  orlin::Program::set(QStringLiteral("Orlin Vestra"), {11, 20, 9000});
  orlin::setHost(std::make_unique<orlin::QtHost>());
  orlin::forms().registerModule(QStringLiteral("frmBrowser"), QStringLiteral("orlin_browser"));
  orlin::forms().show<Desktop>();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  orlin::forms().reset();
  orlin::setHost(nullptr);
  return 0;
}

#include "bench_browser.moc"
