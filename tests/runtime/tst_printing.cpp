// Print jobs: what a document holds, and how its pages are laid out.
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "runtime/PagedPrinter.h"
#include "runtime/PrintLayout.h"

using orlin::PrintDocument;
using orlin::testing::TestProgram;

namespace {

// The words of a PDF file that lie inside the page's margins, one string per
// page. Text that the printer clips away (the part of a line that crosses into
// the next page) is still in the file, but outside the margins: it is dropped
// here, and so is any word that would be cut off at an edge.
QStringList pdfPages(const QString& path, double margin, int* cutOff) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(60000)) return {};
  const QString xhtml = QString::fromUtf8(pdftotext.readAllStandardOutput());
  static const QRegularExpression pageTag(
      QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  static const QRegularExpression wordTag(
      QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                     "yMax=\"([\\d.]+)\">([^<]*)</word>"));
  QStringList pages;
  double width = 0, height = 0;
  int at = 0;
  while (true) {
    const auto page = pageTag.match(xhtml, at);
    const auto word = wordTag.match(xhtml, at);
    if (!word.hasMatch() && !page.hasMatch()) break;
    if (page.hasMatch() && (!word.hasMatch() || page.capturedStart() < word.capturedStart())) {
      width = page.captured(1).toDouble();
      height = page.captured(2).toDouble();
      pages.append(QString());
      at = page.capturedEnd();
      continue;
    }
    at = word.capturedEnd();
    const double x0 = word.captured(1).toDouble(), y0 = word.captured(2).toDouble();
    const double x1 = word.captured(3).toDouble(), y1 = word.captured(4).toDouble();
    const bool inside = x0 >= margin - 1 && x1 <= width - margin + 1 && y0 >= margin - 1 &&
                        y1 <= height - margin + 1;
    const bool outside = y1 <= margin + 1 || y0 >= height - margin - 1;
    if (inside)
      pages.last() += word.captured(5);
    else if (!outside)
      ++*cutOff;
  }
  return pages;
}

QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

// Where `printed` first differs from `expected`, for a failure message.
QByteArray firstDifference(const QString& printed, const QString& expected) {
  int same = 0;
  while (same < printed.size() && same < expected.size() && printed[same] == expected[same]) ++same;
  return QStringLiteral("differs at %1 of %2: \"%3\" instead of \"%4\"")
      .arg(same)
      .arg(expected.size())
      .arg(printed.mid(same, 40), expected.mid(same, 40))
      .toUtf8();
}

// Lays `text` out on A4 pages of a PDF and checks that it comes out whole:
// nothing lost, doubled or cut off at the margins, on more than `pages` pages.
void expectPrintedWhole(const QString& text, int pages) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("printed.pdf"));
  {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    PrintDocument document;
    document.runs.append({text, orlin::Printer::kDefaultFontSize});
    QVERIFY(orlin::renderDocument(document, writer, QApplication::font().family()));
  }
  int cutOff = 0;
  const QStringList printedPages = pdfPages(path, 20.0 / 25.4 * 72.0, &cutOff);
  QCOMPARE(cutOff, 0);
  QVERIFY2(printedPages.size() > pages, qPrintable(QString::number(printedPages.size())));
  const QString printed = withoutBlanks(printedPages.join(QString()));
  const QString expected = withoutBlanks(text);
  QVERIFY2(printed == expected, firstDifference(printed, expected).constData());
}

// Prints into a PDF file, as a printer would; `fault` stands for a printer
// that reports a failure once the job has ended.
class PdfPrinter : public orlin::PagedPrinter {
 public:
  explicit PdfPrinter(QString path, QString fault = {})
      : path_(std::move(path)), fault_(std::move(fault)) {}

 protected:
  orlin::Result<std::unique_ptr<QPagedPaintDevice>> openDevice() override {
    auto writer = std::make_unique<QPdfWriter>(path_);
    writer->setPageSize(QPageSize(QPageSize::A4));
    return writer;
  }
  orlin::Result<> printed(QPagedPaintDevice&) override {
    if (fault_.isEmpty()) return {};
    return orlin::Failure{fault_};
  }

 private:
  QString path_;
  QString fault_;
};

int pdfPageCount(const QString& path) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {path});
  if (!pdfinfo.waitForFinished(60000)) return -1;
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)\\n"));
  const auto match = pages.match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

class tst_Printing : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // A font size applies to what is printed after it, and is forgotten when
  // the document is sent; an empty document is still sent.
  void documentsKeepTextAndSizes() {
    auto& printer = program->host().printer();
    printer.endDoc();
    printer.print(QStringLiteral("first"));
    printer.setFontSize(20);
    printer.print(QStringLiteral("second"));
    printer.endDoc();
    printer.print(QStringLiteral("third"));
    printer.endDoc();
    const auto& documents = program->host().documents;
    QCOMPARE(documents.size(), 3);
    QVERIFY(documents[0].runs.isEmpty());
    QCOMPARE(documents[1].runs.size(), 2);
    QCOMPARE(documents[1].runs[0].fontSize, orlin::Printer::kDefaultFontSize);
    QCOMPARE(documents[1].runs[1].text, QStringLiteral("second"));
    QCOMPARE(documents[1].runs[1].fontSize, 20.0);
    QCOMPARE(documents[2].runs[0].fontSize, orlin::Printer::kDefaultFontSize);
  }

  // The longest notes text (32,767 characters) with very long lines and many
  // line breaks comes out whole, wrapped inside the margins, on several pages.
  void longTextComesOutWholeOnAsManyPagesAsItNeeds() {
    QString text;
    int line = 0;
    while (text.size() < 32767) {
      ++line;
      if (line % 50 == 0)
        text += QString(3000, QLatin1Char('x')) + QStringLiteral("END%1").arg(line);
      else if (line % 7 == 0)
        text += QStringLiteral("word ").repeated(60) + QString::number(line);
      else
        text += QStringLiteral("Line %1").arg(line);
      text += QLatin1Char('\n');
    }
    text.truncate(32767);
    expectPrintedWhole(text, 5);
  }

  // A word of 300,000 characters without a blank is broken anywhere, line
  // after line, on as many pages as it needs: nothing of it is lost, doubled
  // or cut off at the margins.
  void longWordIsBrokenAndWhole() {
    QString word;
    for (int i = 0; i < 300000; ++i) word += QChar(u'a' + i % 26);
    const QString text = QStringLiteral("before\n") + word + QStringLiteral(" after");
    expectPrintedWhole(text, 20);
  }

  // A job renders away from the window: endDoc returns while it goes on, and
  // the user hears of it only when it fails.
  void jobsEndInPagesOrAMessage_data() {
    QTest::addColumn<QString>("folder");  // empty: a temporary folder
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("printed") << ""
                             << ""
                             << "";
    QTest::newRow("device does not begin")
        << "/nonexistent-folder"
        << ""
        << "The printer could not take the document, so it was not printed. Check the printer "
           "and try again.";
    QTest::newRow("printer fails after the job") << ""
                                                 << "The printer failed."
                                                 << "The printer failed.";
  }
  void jobsEndInPagesOrAMessage() {
    QFETCH(QString, folder);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = (folder.isEmpty() ? dir.path() : folder) + QStringLiteral("/job.pdf");
    QString text;
    for (int line = 0; line < 20000; ++line)
      text += QStringLiteral("Line %1 of the job\n").arg(line);
    {
      PdfPrinter printer(path, fault);
      printer.print(text);
      printer.endDoc();
      QCOMPARE(printer.jobsRunning(), 1);
      QTRY_COMPARE_WITH_TIMEOUT(printer.jobsRunning(), 0, 60000);
    }
    const auto& messages = program->host().messages;
    if (message.isEmpty()) {
      QVERIFY(messages.isEmpty());
    } else {
      QCOMPARE(messages.size(), 1);
      QCOMPARE(messages[0].text, message);
      QCOMPARE(messages[0].icon, orlin::MessageIcon::Error);
    }
    if (folder.isEmpty()) QVERIFY(pdfPageCount(path) > 100);
  }

  // A printer let go while a job renders waits for it: the job comes out whole.
  void jobOutlivesItsWindow() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("job.pdf"));
    {
      PdfPrinter printer(path);
      printer.print(QStringLiteral("Line of a job that is cut short?\n").repeated(5000));
      printer.endDoc();
    }
    QVERIFY(pdfPageCount(path) > 40);
  }

  void windowImageIsOnePage() {
    QImage image(730, 480, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("desktop.pdf"));
    {
      QPdfWriter writer(path);
      QVERIFY(orlin::renderImage(image, writer));
    }
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(pdfinfo.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(pdfinfo.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
  }

 private:
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Printing)
#include "tst_printing.moc"
