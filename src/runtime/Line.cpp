#include "runtime/Line.h"

#include <QPainter>

#include "runtime/DevicePixels.h"

namespace orlin {

Line::Line(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void Line::setFrom(QPoint point) {
  from_ = point;
  place();
}

void Line::setTo(QPoint point) {
  to_ = point;
  place();
}

void Line::setBorderWidth(int width) {
  width_ = qMax(1, width);
  place();
}

void Line::setBorderColor(const QColor& color) {
  color_ = color;
  update();
}

void Line::place() {
  const int half = (width_ + 1) / 2;
  setGeometry(QRect(from_, to_).normalized().adjusted(-half, -half, half, half));
  update();
}

void Line::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal scale = painter.deviceTransform().m11();
  const QPointF from = from_ - pos();
  const QPointF to = to_ - pos();
  if (from.x() == to.x() || from.y() == to.y()) {
    // Across or upright, as the designs' lines are: a rectangle on whole
    // device pixels, so that it is crisp on scaled screens too.
    const qreal half = width_ / 2.0;
    const QRectF line = QRectF(from, to).normalized().adjusted(-half, -half, half, half);
    painter.fillRect(onDevicePixels(line, scale), color_);
    return;
  }
  painter.setPen(QPen(color_, onDevicePixels(width_, scale), Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(from, to);
}

}  // namespace orlin
