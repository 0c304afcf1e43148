#include "runtime/Line.h"

#include <QPainter>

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
  painter.setPen(QPen(color_, width_, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(from_ - pos(), to_ - pos());
}

}  // namespace orlin
