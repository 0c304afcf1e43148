#include "runtime/Slider.h"

#include <QMouseEvent>

namespace orlin {

Slider::Slider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void Slider::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QSlider::mousePressEvent(event);
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
  // Over the slider means over its whole rectangle, wherever the thumb went
  // meanwhile.
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressed_ = false;
  QSlider::mouseReleaseEvent(event);
  if (click) Q_EMIT Click();
}

}  // namespace orlin
