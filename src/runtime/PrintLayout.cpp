#include "runtime/PrintLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace orlin {

namespace {
constexpr double kMarginMillimetres = 20.0;
}

void renderDocument(const PrintDocument& document, QPagedPaintDevice& device) {
  device.setPageMargins(
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
  QTextDocument text;
  text.setDocumentMargin(0);
  QTextOption option = text.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  text.setDefaultTextOption(option);
  text.setDefaultFont(QFont(QApplication::font().family(), qRound(Printer::kDefaultFontSize)));
  // Measure the text in the printer's own resolution, not the screen's.
  text.documentLayout()->setPaintDevice(&device);

  QTextCursor cursor(&text);
  bool first = true;
  for (const auto& run : document.runs) {
    QTextCharFormat format;
    format.setFontPointSize(run.fontSize);
    if (!first) cursor.insertBlock();
    first = false;
    QString body = run.text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(body, format);
  }
  // Lay the text out on the printable area of the page; QTextDocument splits
  // it into as many pages as it needs.
  QPainter painter(&device);
  const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
  text.setPageSize(page.size());
  const int pages = text.pageCount();
  for (int i = 0; i < pages; ++i) {
    if (i > 0) device.newPage();
    painter.save();
    painter.translate(0, -i * page.height());
    const QRectF clip(0, i * page.height(), page.width(), page.height());
    text.drawContents(&painter, clip);
    painter.restore();
  }
}

void renderImage(const QImage& image, QPagedPaintDevice& device) {
  device.setPageMargins(
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
  QPainter painter(&device);
  const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
  // Print at the screen's physical size where it fits, smaller where it does not.
  const double screenScale = device.logicalDpiX() / 96.0 / image.devicePixelRatio();
  QSizeF size = QSizeF(image.size()) * screenScale;
  if (size.width() > page.width() || size.height() > page.height())
    size.scale(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), image);
}

}  // namespace orlin
