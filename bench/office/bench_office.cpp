// How long Open takes to show a 10 MB "document.txt" in the word processor
// (goal: within 300 ms) and to have all of its text in the editor, and what
// one pointer movement over the sketch pad costs (goal: under 0.2 ms), with
// and without painting what it drew; and one keystroke in that document.
#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "RecordingHost.h"
#include "accessories/Form13.h"
#include "accessories/Form18.h"
#include "runtime/Forms.h"
#include "runtime/Run.h"
#include "runtime/TextBox.h"

using orlin::forms;
using orlin::accessories::Form13;
using orlin::accessories::Form18;

namespace {

// About 10 MB of prose-like lines of `width` bytes, CR LF ended.
QByteArray largeDocument(int width) {
  const QByteArray prose =
      QByteArray("The quick brown fox jumps over the lazy dog; \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 42. ")
          .repeated(64);
  QByteArray document;
  document.reserve(10 * 1000 * 1000 + 4096);
  while (document.size() < 10 * 1000 * 1000) {
    document += prose.left(width);
    document += "\r\n";
  }
  return document;
}

// Opens the document each iteration and stops the clock once its first
// screen is painted or, with `whole`, once all of its text is in the box.
void openLargeDocument(benchmark::State& state, bool whole) {
  QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  QFile file(QStringLiteral("document.txt"));
  file.open(QIODevice::WriteOnly);
  const QByteArray bytes = largeDocument(int(state.range(0)));
  file.write(bytes);
  file.close();

  orlin::testing::TestProgram program;
  Form13& word = forms().show<Form13>();
  auto* editor = word.findChild<orlin::TextBox*>(QStringLiteral("Text1"));
  QAction* open = word.findChild<QAction*>(QStringLiteral("mop"));
  QAction* clear = word.findChild<QAction*>(QStringLiteral("mfs"));
  for (auto _ : state) {
    state.PauseTiming();
    clear->trigger();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    open->trigger();
    editor->viewport()->repaint();
    while (whole && editor->filling()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  if (editor->text().size() < 9 * 1000 * 1000) state.SkipWithError("the document was not shown");
  state.SetBytesProcessed(state.iterations() * bytes.size());
  QDir::setCurrent(QDir::tempPath());
}

void BM_OpenLargeDocumentShown(benchmark::State& state) { openLargeDocument(state, false); }
void BM_OpenLargeDocumentWhole(benchmark::State& state) { openLargeDocument(state, true); }
// Lines of 70 bytes (plain prose), 150 and 400 (paragraphs on one line each).
BENCHMARK(BM_OpenLargeDocumentShown)
    ->Arg(70)
    ->Arg(150)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_OpenLargeDocumentWhole)
    ->Arg(70)
    ->Arg(150)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// One keystroke at the start of a 10 MB document that is all in the editor.
void BM_TypeInLargeDocument(benchmark::State& state) {
  QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  QFile file(QStringLiteral("document.txt"));
  file.open(QIODevice::WriteOnly);
  file.write(largeDocument(70));
  file.close();

  orlin::testing::TestProgram program;
  Form13& word = forms().show<Form13>();
  auto* editor = word.findChild<orlin::TextBox*>(QStringLiteral("Text1"));
  word.findChild<QAction*>(QStringLiteral("mop"))->trigger();
  while (editor->filling()) QCoreApplication::processEvents();
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(editor, &key);
  }
  QDir::setCurrent(QDir::tempPath());
}
BENCHMARK(BM_TypeInLargeDocument)->Unit(benchmark::kMillisecond);

// One movement with the left button held, in the widest pen, across the window.
void moveOver(QWidget* area, int step) {
  const QPoint at(5 + step % 390, 5 + (step / 390) % 330);
  QMouseEvent event(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &event);
}

void BM_DrawingStep(benchmark::State& state) {
  orlin::testing::TestProgram program;
  Form18& sketch = forms().show<Form18>();
  sketch.findChild<QAction*>(QStringLiteral("mpix3"))->trigger();
  QCoreApplication::processEvents();
  int step = 0;
  for (auto _ : state) moveOver(sketch.client(), step++);
}
BENCHMARK(BM_DrawingStep)->Unit(benchmark::kMicrosecond);

// The same, each movement followed by the paint that puts it on the screen.
void BM_DrawingStepPainted(benchmark::State& state) {
  orlin::testing::TestProgram program;
  Form18& sketch = forms().show<Form18>();
  sketch.findChild<QAction*>(QStringLiteral("mpix3"))->trigger();
  QCoreApplication::processEvents();
  int step = 0;
  for (auto _ : state) {
    moveOver(sketch.client(), step++);
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_DrawingStepPainted)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  orlin::prepareApplication();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
