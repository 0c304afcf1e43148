// Every window looks as it did when its reference picture was taken: drawn
// offscreen at 96 dpi with the suite's fonts, compared pixel by pixel with a
// small tolerance for antialiasing. A window that differs leaves its picture
// and a picture of the differences (red where they differ) in the test's
// working folder.
//
// After a change meant to alter how windows look, take new references with
//   ORLIN_UPDATE_PICTURES=1 ctest --test-dir build/ci -R tst_pictures
// and look at the changed pictures in tests/shell/pictures before committing.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleHints>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "Windows.h"
#include "runtime/DriveList.h"
#include "runtime/FolderList.h"
#include "runtime/Timer.h"

namespace {

// "Form1 (about this computer)" -> "Form1-about-this-computer".
QString fileName(const QString& tag) {
  QString name;
  for (const QChar c : tag) {
    if (c.isLetterOrNumber())
      name += c;
    else if (!name.endsWith(QLatin1Char('-')))
      name += QLatin1Char('-');
  }
  while (name.endsWith(QLatin1Char('-'))) name.chop(1);
  return name;
}

// The window as a person sees it, its drive and folder lists blanked: they
// show the drives and folders of the machine the test runs on.
QImage picture(orlin::Form* window) {
  QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  for (QWidget* list : window->findChildren<QWidget*>()) {
    if (!list->isVisible() ||
        !(qobject_cast<orlin::DriveList*>(list) || qobject_cast<orlin::FolderList*>(list)))
      continue;
    painter.fillRect(QRect(list->mapTo(window, QPoint(0, 0)), list->size()), Qt::darkGray);
  }
  return image;
}

// How far apart two colours are: the largest difference of a channel.
int distance(QRgb a, QRgb b) {
  return std::max(
      {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

}  // namespace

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
    const QImage actual = picture(window);
    const QString name = fileName(QString::fromLatin1(QTest::currentDataTag()));
    const QString reference = QStringLiteral(ORLIN_PICTURES "/%1.png").arg(name);

    if (qEnvironmentVariableIsSet("ORLIN_UPDATE_PICTURES")) {
      QVERIFY(QDir().mkpath(QStringLiteral(ORLIN_PICTURES)));
      QVERIFY(actual.save(reference));
      return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(),
             qPrintable(QStringLiteral("no reference picture %1").arg(reference)));

    // Antialiased edges may shift by a shade; a few stray pixels are noise.
    constexpr int kShade = 48;
    const int allowed = actual.width() * actual.height() / 1000;
    int differing = 0;
    QImage difference = actual;
    if (actual.size() == expected.size()) {
      for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
          const bool differs = distance(actual.pixel(x, y), expected.pixel(x, y)) > kShade;
          differing += differs;
          const int grey = qGray(actual.pixel(x, y)) / 2 + 128;
          difference.setPixel(x, y, differs ? qRgb(255, 0, 0) : qRgb(grey, grey, grey));
        }
    }
    if (actual.size() == expected.size() && differing <= allowed) return;
    actual.save(QStringLiteral("%1-actual.png").arg(name));
    difference.save(QStringLiteral("%1-difference.png").arg(name));
    QFAIL(qPrintable(QStringLiteral("%1 differs from %2: %3 pixels, size %4x%5 (reference "
                                    "%6x%7); see %8-actual.png and %8-difference.png in %9")
                         .arg(name, reference)
                         .arg(differing)
                         .arg(actual.width())
                         .arg(actual.height())
                         .arg(expected.width())
                         .arg(expected.height())
                         .arg(name, QDir::currentPath())));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Pictures)

#include "tst_pictures.moc"
