// Print jobs: what a document holds, and how its pages are laid out.
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "runtime/PrintLayout.h"

using orlin::PrintDocument;
using orlin::testing::TestProgram;

namespace {

// The text of a PDF file, one string per page.
QStringList pdfPages(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(60000)) return {};
  QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

QString withoutBlanks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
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

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.pdf"));
    {
      QPdfWriter writer(path);
      writer.setPageSize(QPageSize(QPageSize::A4));
      PrintDocument document;
      document.runs.append({text, orlin::Printer::kDefaultFontSize});
      orlin::renderDocument(document, writer);
    }
    const QStringList pages = pdfPages(path);
    if (qEnvironmentVariableIsSet("KEEP_PDF")) QFile::copy(path, "/tmp/notes.pdf");
    QVERIFY2(pages.size() > 5, qPrintable(QString::number(pages.size())));
    const QString printed = withoutBlanks(pages.join(QString()));
    const QString expected = withoutBlanks(text);
    int same = 0;
    while (same < printed.size() && same < expected.size() && printed[same] == expected[same]) ++same;
    QVERIFY2(printed == expected, qPrintable(QStringLiteral("differs at %1 of %2: \"%3\" instead of \"%4\"")
                                                 .arg(same).arg(expected.size())
                                                 .arg(printed.mid(same, 40), expected.mid(same, 40))));
  }

  void windowImageIsOnePage() {
    QImage image(730, 480, QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("desktop.pdf"));
    {
      QPdfWriter writer(path);
      orlin::renderImage(image, writer);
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
