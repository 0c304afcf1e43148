#include "runtime/PrintLayout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include "runtime/LongWords.h"

namespace orlin {

namespace {

constexpr double kMarginMillimetres = 20.0;
// Characters of a paragraph that go to Qt at once: some pages' worth.
constexpr qsizetype kChunk = 8000;

void setMargins(QPagedPaintDevice& device) {
  device.setPageMargins(
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter);
}

// Puts lines one below the other and starts a new page where the next line
// would not fit.
class Pages {
 public:
  Pages(QPagedPaintDevice& device, QPainter& painter)
      : device_(device),
        painter_(painter),
        page_(device.pageLayout().paintRectPixels(device.logicalDpiX())) {}

  bool paragraph(QStringView text, const QFont& font) {
    qsizetype from = 0;
    do {
      qsizetype to = qMin(text.size(), from + kChunk);
      if (to < text.size() && text.at(to - 1).isHighSurrogate()) --to;
      const QStringView chunk = text.sliced(from, to - from);
      QTextLayout layout(chunk.toString(), font, &device_);
      QTextOption option;
      option.setWrapMode(hasLongWord(chunk) ? QTextOption::WrapAnywhere
                                            : QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(page_.width());
      }
      layout.endLayout();
      // The chunk's last line may end where the chunk does rather than where
      // the paragraph would break it: it goes again with the next chunk.
      const int lines = layout.lineCount();
      const int keep = to < text.size() && lines > 1 ? lines - 1 : lines;
      for (int i = 0; i < keep; ++i)
        if (!place(layout.lineAt(i))) return false;
      from = keep < lines ? from + layout.lineAt(keep).textStart() : to;
    } while (from < text.size());
    return true;
  }

 private:
  bool place(const QTextLine& line) {
    if (y_ > 0 && y_ + line.height() > page_.height()) {
      if (!device_.newPage()) return false;
      y_ = 0;
    }
    line.draw(&painter_, QPointF(0, y_ - line.y()));
    y_ += line.height();
    return true;
  }

  QPagedPaintDevice& device_;
  QPainter& painter_;
  const QRectF page_;
  qreal y_ = 0;
};

}  // namespace

bool renderDocument(const PrintDocument& document, QPagedPaintDevice& device,
                    const QString& family) {
  setMargins(device);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  Pages pages(device, painter);
  bool ok = true;
  for (const auto& run : document.runs) {
    QFont font(family);
    font.setPointSizeF(run.fontSize);
    QString body = run.text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (qsizetype from = 0; ok && from <= body.size();) {
      qsizetype end = body.indexOf(QLatin1Char('\n'), from);
      if (end < 0) end = body.size();
      ok = pages.paragraph(QStringView(body).sliced(from, end - from), font);
      from = end + 1;
    }
  }
  return painter.end() && ok;
}

bool renderImage(const QImage& image, QPagedPaintDevice& device) {
  setMargins(device);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
  // Print at the screen's physical size where it fits, smaller where it does not.
  const double screenScale = device.logicalDpiX() / 96.0 / image.devicePixelRatio();
  QSizeF size = QSizeF(image.size()) * screenScale;
  if (size.width() > page.width() || size.height() > page.height())
    size.scale(page.size(), Qt::KeepAspectRatio);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), size), image);
  return painter.end();
}

}  // namespace orlin
