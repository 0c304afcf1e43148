// How long Open takes to show a 10 MB "document.txt" in the word processor
// (goal: within 300 ms) and to have all of its text in the editor, and what
// one pointer movement over the sketch pad costs (goal: under 0.2 ms), with
// and without painting what it drew; and one keystroke in that document.
// A document that is one line as large as the word processor opens: Open to
// its first screen painted (goal: within 2 s) and one key in the middle of
// the line to its paint (goal: within 100 ms). Printing a word of 300,000
// characters without a blank, and how long the GUI thread spends sending a
// document at the size limit to the printer (the pages render on a thread of
// their own; the job's whole time is shown beside it).
#include <benchmark/benchmark.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QPdfWriter>
#include <QTextBlock>

#include "RecordingHost.h"
#include "accessories/Form13.h"
#include "accessories/Form18.h"
#include "runtime/Forms.h"
#include "runtime/PagedPrinter.h"
#include "runtime/PrintLayout.h"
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

// One line of prose as large as the word processor opens, no line end.
QByteArray oneLineDocument() {
  const QByteArray prose =
      "The quick brown fox jumps over the lazy dog; \xC3\xA9t\xC3\xA9 \xE2\x82\xAC 42. ";
  QByteArray document = prose.repeated(Form13::kMaxDocumentBytes / prose.size());
  return document.leftJustified(Form13::kMaxDocumentBytes, 'x');
}

// Writes the document in a fresh current folder and shows the word processor.
struct OneLineDocument {
  QTemporaryDir folder;
  orlin::testing::TestProgram program;
  Form13* word = nullptr;
  orlin::TextBox* editor = nullptr;
  OneLineDocument() {
    QDir::setCurrent(folder.path());
    QFile file(QStringLiteral("document.txt"));
    file.open(QIODevice::WriteOnly);
    file.write(oneLineDocument());
    file.close();
    word = &forms().show<Form13>();
    editor = word->findChild<orlin::TextBox*>(QStringLiteral("Text1"));
  }
  ~OneLineDocument() { QDir::setCurrent(QDir::tempPath()); }
  void open() { word->findChild<QAction*>(QStringLiteral("mop"))->trigger(); }
};

void BM_OpenOneLineDocument(benchmark::State& state) {
  OneLineDocument document;
  QAction* clear = document.word->findChild<QAction*>(QStringLiteral("mfs"));
  for (auto _ : state) {
    state.PauseTiming();
    clear->trigger();
    QCoreApplication::processEvents();
    state.ResumeTiming();
    document.open();
    document.editor->viewport()->repaint();
  }
  if (document.editor->text().size() < Form13::kMaxDocumentBytes / 2)
    state.SkipWithError("the document was not shown");
}
BENCHMARK(BM_OpenOneLineDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// One key in the middle of the line, once the whole document is in the box,
// and the paint that shows it.
void BM_KeyInOneLineDocument(benchmark::State& state) {
  OneLineDocument document;
  document.open();
  while (document.editor->filling()) QCoreApplication::processEvents();
  QTextCursor middle(document.editor->document());
  middle.setPosition(document.editor->document()->characterCount() / 2);
  document.editor->setTextCursor(middle);
  document.editor->viewport()->repaint();
  for (auto _ : state) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(document.editor, &key);
    document.editor->viewport()->repaint();
  }
}
BENCHMARK(BM_KeyInOneLineDocument)->Unit(benchmark::kMillisecond);

// Prints into a PDF file in the temporary folder, as a printer would.
class PdfPrinter : public orlin::PagedPrinter {
 public:
  explicit PdfPrinter(QString path) : path_(std::move(path)) {}

 protected:
  orlin::Result<std::unique_ptr<QPagedPaintDevice>> openDevice() override {
    return std::make_unique<QPdfWriter>(path_);
  }

 private:
  QString path_;
};

void BM_PrintLongWord(benchmark::State& state) {
  QTemporaryDir folder;
  orlin::PrintDocument document;
  QString word;
  for (int i = 0; i < 300000; ++i) word += QChar(u'a' + i % 26);
  document.runs.append({word, orlin::Printer::kDefaultFontSize});
  for (auto _ : state) {
    QPdfWriter writer(folder.filePath(QStringLiteral("word.pdf")));
    if (!orlin::renderDocument(document, writer, QApplication::font().family()))
      state.SkipWithError("the word was not printed");
  }
}
BENCHMARK(BM_PrintLongWord)->Unit(benchmark::kMillisecond)->Iterations(3);

// The GUI thread's part of printing the one-line document: Print to the
// return of the handler; the job's whole time is the counter "job_s".
void BM_PrintOneLineDocument(benchmark::State& state) {
  OneLineDocument document;
  document.open();
  while (document.editor->filling()) QCoreApplication::processEvents();
  const QString text = document.editor->text();
  QElapsedTimer job;
  double jobSeconds = 0;
  for (auto _ : state) {
    PdfPrinter printer(document.folder.filePath(QStringLiteral("document.pdf")));
    job.start();
    printer.print(text);
    printer.endDoc();
    state.PauseTiming();
    while (printer.jobsRunning() > 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    jobSeconds += job.elapsed() / 1000.0;
    state.ResumeTiming();
  }
  state.counters["job_s"] = jobSeconds / double(state.iterations());
}
BENCHMARK(BM_PrintOneLineDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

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
