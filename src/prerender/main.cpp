// Renders the drawings of a resource file ahead of time, so that a program
// puts them on screen without loading the SVG library: at their own size, at
// twice it, and the small square ones also at 128 px, the largest size a
// window icon is made in, and at the size a button shows its picture at, and
// twice that.
//
//   orlin_prerender RESOURCES.qrc OUT_FOLDER OUT.qrc
//
// Each drawing "shell/splash.svg" becomes OUT_FOLDER/shell/splash.svg/496x188
// (raw premultiplied ARGB pixels, rows top to bottom), and its own size as
// OUT_FOLDER/shell/splash.svg/size ("496x188"), listed in OUT.qrc under the
// prefix the runtime looks in (see design::pixmap).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdio>

#include "runtime/Design.h"

namespace {

bool fail(const QString& what) {
  std::fprintf(stderr, "orlin_prerender: %s\n", qPrintable(what));
  return false;
}

bool write(const QString& file, const QByteArray& data) {
  QSaveFile out(file);
  if (!QDir().mkpath(QFileInfo(file).path()) || !out.open(QIODevice::WriteOnly) ||
      out.write(data) != data.size() || !out.commit())
    return fail(QStringLiteral("cannot write %1").arg(file));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() != 4) {
    fail(QStringLiteral("usage: orlin_prerender RESOURCES.qrc OUT_FOLDER OUT.qrc"));
    return 2;
  }
  QFile resources(arguments[1]);
  if (!resources.open(QIODevice::ReadOnly)) {
    fail(QStringLiteral("cannot read %1").arg(arguments[1]));
    return 1;
  }
  const QDir from = QFileInfo(arguments[1]).dir();
  const QDir to(arguments[2]);
  QString listed;
  static const QRegularExpression drawing(QStringLiteral("<file>([^<]+\\.svg)</file>"));
  for (const QRegularExpressionMatch& match :
       drawing.globalMatch(QString::fromUtf8(resources.readAll()))) {
    const QString name = match.captured(1);
    const QSize size = QImageReader(from.filePath(name)).size();
    if (size.isEmpty()) {
      fail(QStringLiteral("cannot read the drawing %1").arg(from.filePath(name)));
      return 1;
    }
    const QString own = name + QStringLiteral("/size");
    if (!write(to.filePath(own),
               QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toUtf8()))
      return 1;
    listed += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(own, to.filePath(own));
    QList<QSize> sizes{size, size * 2};
    if (size.width() == size.height() && size.width() < 128) {
      const int button = orlin::design::kButtonPictureSide;
      for (const QSize more : {QSize(128, 128), QSize(button, button), QSize(button, button) * 2})
        if (!sizes.contains(more)) sizes << more;
    }
    for (const QSize pixels : sizes) {
      // Read as the programs read a drawing they have no rendering of.
      QImageReader reader(from.filePath(name));
      reader.setScaledSize(pixels);
      const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      if (image.size() != pixels) {
        fail(QStringLiteral("cannot render %1").arg(from.filePath(name)));
        return 1;
      }
      const QString file =
          QStringLiteral("%1/%2x%3").arg(name).arg(pixels.width()).arg(pixels.height());
      QByteArray data;
      for (int y = 0; y < image.height(); ++y)
        data.append(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
      if (!write(to.filePath(file), data)) return 1;
      listed += QStringLiteral("    <file alias=\"%1\">%2</file>\n").arg(file, to.filePath(file));
    }
  }
  const QString qrc =
      QStringLiteral(
          "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/prerendered\">\n") +
      listed + QStringLiteral("  </qresource>\n</RCC>\n");
  return write(arguments[3], qrc.toUtf8()) ? 0 : 1;
}
