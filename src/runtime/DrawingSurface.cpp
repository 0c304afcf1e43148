#include "runtime/DrawingSurface.h"

#include <QMouseEvent>
#include <QPainter>

#include "runtime/DevicePixels.h"

namespace orlin {

DrawingSurface::DrawingSurface(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::setDrawWidth(int pixels) { drawWidth_ = qMax(1, pixels); }

QColor DrawingSurface::background() const { return palette().color(backgroundRole()); }

QPen DrawingSurface::pen() const {
  // A whole number of device pixels wide: strokes of one width weigh the
  // same on scaled screens.
  QPen pen(palette().color(foregroundRole()), onDevicePixels(drawWidth_, devicePixelRatioF()));
  // A wide point is a filled square of the draw width, as the designs' hosts plot it.
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

void DrawingSurface::ensureCovers(QSize size) {
  const qreal ratio = devicePixelRatioF();
  const QSize needed = size * ratio;
  if (!backing_.isNull() && backing_.width() >= needed.width() &&
      backing_.height() >= needed.height() && backing_.devicePixelRatio() == ratio)
    return;
  QImage grown(needed.expandedTo(backing_.size()), QImage::Format_ARGB32_Premultiplied);
  grown.setDevicePixelRatio(ratio);
  grown.fill(background());
  if (!backing_.isNull()) {
    QPainter painter(&grown);
    painter.drawImage(QPoint(0, 0), backing_);
  }
  backing_ = std::move(grown);
}

void DrawingSurface::pset(QPoint at) {
  current_ = at;
  ensureCovers(size());
  QPainter painter(&backing_);
  painter.setPen(pen());
  painter.drawPoint(at);
  const int reach = drawWidth_ / 2 + 1;
  update(QRect(at, at).adjusted(-reach, -reach, reach, reach));
}

void DrawingSurface::lineTo(QPoint to) {
  ensureCovers(size());
  QPainter painter(&backing_);
  painter.setPen(pen());
  painter.drawLine(current_, to);
  const int reach = drawWidth_ / 2 + 1;
  update(QRect(current_, to).normalized().adjusted(-reach, -reach, reach, reach));
  current_ = to;
}

void DrawingSurface::print(const QString& text) {
  ensureCovers(size());
  const QFontMetrics metrics(font());
  QPainter painter(&backing_);
  painter.setFont(font());
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(QPoint(current_.x(), current_.y() + metrics.ascent()), text);
  const QRect drawn(current_, QSize(metrics.horizontalAdvance(text), metrics.height()));
  update(drawn);
  current_ = QPoint(0, current_.y() + metrics.height());
  // A screen reader reads the lines a person can see: none past the edges,
  // and no more than fit on the surface, the oldest giving way, so that a
  // transcript printed again and again costs no more than one screenful.
  if (drawn.top() >= height() || drawn.bottom() < 0) return;
  const qsizetype fit = height() / metrics.height() + 2;  // partly shown lines at both edges
  while (printed_.size() >= fit) printed_.removeFirst();
  printed_.append(text);
  setAccessibleDescription(printed_.join(QLatin1Char('\n')));
}

void DrawingSurface::clear() {
  current_ = {};
  backing_ = QImage();
  printed_.clear();
  setAccessibleDescription({});
  ensureCovers(size());
  update();
}

QImage DrawingSurface::image() const {
  QImage shown(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
  shown.setDevicePixelRatio(devicePixelRatioF());
  shown.fill(background());
  QPainter painter(&shown);
  painter.drawImage(QPoint(0, 0), backing_);
  return shown;
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (backing_.isNull()) {
    painter.fillRect(event->rect(), background());
    return;
  }
  painter.drawImage(event->rect(), backing_,
                    QRectF(event->rect().topLeft() * backing_.devicePixelRatio(),
                           event->rect().size() * backing_.devicePixelRatio()));
}

void DrawingSurface::resizeEvent(QResizeEvent* event) {
  if (!backing_.isNull()) ensureCovers(event->size());
  QWidget::resizeEvent(event);
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
  Q_EMIT MouseMove(event->buttons(), event->position().toPoint());
  QWidget::mouseMoveEvent(event);
}

}  // namespace orlin
