// The font configuration and list read on a second thread while the program
// starts: a font asked for meanwhile is the one it would be without, and a
// start given up before the application exists neither hangs nor leaves the
// thread behind. Its own main: the thread starts before the application.
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "runtime/FontsAhead.h"
#include "runtime/Run.h"

namespace {

class TestFontsAhead : public QObject {
  Q_OBJECT

 private slots:
  // While the second thread is still listing the fonts, the main thread
  // measures the suite's text: it waits for the list inside Qt and gets the
  // design's stand-in face, at its size.
  void fontsAskedForWhileTheListIsRead() {
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(QFontMetrics(QApplication::font()).height() > 0);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Given up before the application exists, as a start that fails early.
  { orlin::FontsAhead abandoned; }
  orlin::FontsAhead fonts;
  QApplication app(argc, argv);
  orlin::prepareApplication();
  fonts.applicationReady();
  TestFontsAhead test;
  const int status = QTest::qExec(&test, argc, argv);
  fonts.finish();
  return status;
}

#include "tst_fontsahead.moc"
