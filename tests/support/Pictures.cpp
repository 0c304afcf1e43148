/*
 * Checks a window's look against a saved PNG for screenshot tests. picture grabs the window and
 * paints dark grey over drive and folder lists and the given widgets. expectLooksAsBefore then
 * either stores that grab as the new reference or counts the pixels whose strongest channel
 * differs from the reference by more than a shade. On a size mismatch or too many differing pixels
 * it saves the grab and a difference map in the working folder and fails the test.
 */
#include "Pictures.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "runtime/DriveList.h"
#include "runtime/FolderList.h"
#include "runtime/Form.h"

namespace orlin::testing {

namespace {

QImage picture(QWidget* window, const QList<QWidget*>& blanked) {
  // The reference is converted the same way, so the pixel() values of both images compare
  // directly.
  QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  QList<QWidget*> over = blanked;
  for (QWidget* list : window->findChildren<QWidget*>()) {
    if (list->isVisible() &&
        (qobject_cast<orlin::DriveList*>(list) || qobject_cast<orlin::FolderList*>(list)))
      over << list;
  }
  for (QWidget* part : over)
    painter.fillRect(QRect(part->mapTo(window, QPoint(0, 0)), part->size()), Qt::darkGray);
  return image;
}

// How far apart two colours are: the largest difference of a channel.
int distance(QRgb a, QRgb b) {
  return std::max(
      {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
}

}  // namespace

QString pictureName(const QString& tag) {
  QString name;
  // Each run of other characters becomes one dash, and trailing dashes are dropped but a leading
  // one stays: "Form0 (settings) page 3" gives "Form0-settings-page-3", and "(x)" gives "-x".
  for (const QChar c : tag) {
    if (c.isLetterOrNumber())
      name += c;
    else if (!name.endsWith(QLatin1Char('-')))
      name += QLatin1Char('-');
  }
  while (name.endsWith(QLatin1Char('-'))) name.chop(1);
  return name;
}

void expectLooksAsBefore(QWidget* window, const QString& name, const QList<QWidget*>& blanked) {
  const QImage actual = picture(window, blanked);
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
  // Integer division: an 800x600 grab allows 480 differing pixels.
  const int allowed = actual.width() * actual.height() / 1000;
  int differing = 0;
  QImage difference = actual;
  // When the sizes differ nothing is compared, differing stays 0, and the test fails below.
  if (actual.size() == expected.size()) {
    for (int y = 0; y < actual.height(); ++y)
      for (int x = 0; x < actual.width(); ++x) {
        const bool differs = distance(actual.pixel(x, y), expected.pixel(x, y)) > kShade;
        differing += differs;
        // Matching pixels become a pale grey copy (128..255), so the red differences stand out.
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

}  // namespace orlin::testing
