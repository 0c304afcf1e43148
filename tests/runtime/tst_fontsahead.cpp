// The font configuration read on a second thread while the program starts:
// the fonts found are the ones found without it, and a start given up
// before the application exists neither hangs nor leaves the thread behind.
// Its own main: the thread starts before the application. Once it has been
// waited for, the configuration named to fontconfig lists no fonts at all:
// the test finds its fonts only if they were read ahead.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryFile>
#include <QTest>

#include "runtime/FontsAhead.h"
#include "runtime/Run.h"

namespace {

class TestFontsAhead : public QObject {
  Q_OBJECT

 private slots:
  void theSuitesFontIsFound() {
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(QFontMetrics(QApplication::font()).height() > 0);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Given up before the application exists, as a start that fails early.
  { const orlin::FontsAhead abandoned; }
  orlin::FontsAhead fonts;
  QApplication app(argc, argv);
  fonts.wait();
  QTemporaryFile noFonts;
  if (!noFonts.open() || noFonts.write("<fontconfig></fontconfig>\n") < 0 || !noFonts.flush())
    return 1;
  qputenv("FONTCONFIG_FILE", noFonts.fileName().toLocal8Bit());
  orlin::prepareApplication();
  TestFontsAhead test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_fontsahead.moc"
