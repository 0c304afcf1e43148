// How long the settings window takes to build from its design through the
// runtime (goal: under 30 ms), to build, lay out and paint once, and to show
// each of its pages, which are made when first shown.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTabWidget>

#include "runtime/Forms.h"
#include "runtime/Program.h"
#include "runtime/Run.h"
#include "utilities/Form0.h"

using orlin::utilities::Form0;

namespace {

void BM_BuildForm0(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(&orlin::forms().form<Form0>());
    orlin::forms().reset();
  }
}
BENCHMARK(BM_BuildForm0)->Unit(benchmark::kMillisecond);

// The same, then shown and drawn into an image as the screen would be.
void BM_BuildAndPaintForm0(benchmark::State& state) {
  for (auto _ : state) {
    Form0& window = orlin::forms().show<Form0>();
    benchmark::DoNotOptimize(window.grab());
    orlin::forms().reset();
  }
}
BENCHMARK(BM_BuildAndPaintForm0)->Unit(benchmark::kMillisecond);

// The same, then every page shown and drawn in turn, as a user leafing
// through them all.
void BM_ShowEveryPageOfForm0(benchmark::State& state) {
  for (auto _ : state) {
    Form0& window = orlin::forms().show<Form0>();
    auto* strip = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    for (int page = 0; page < strip->count(); ++page) {
      strip->setCurrentIndex(page);
      benchmark::DoNotOptimize(window.grab());
    }
    orlin::forms().reset();
  }
}
BENCHMARK(BM_ShowEveryPageOfForm0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orlin::prepareApplication();
  orlin::Program::set(QStringLiteral("Orlin Settara "), {7, 0, 0});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
