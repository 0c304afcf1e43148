#include "runtime/Slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include "runtime/DevicePixels.h"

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

void Slider::paintEvent(QPaintEvent*) {
  // The style draws its ticks one logical pixel wide at logical positions:
  // on a screen scaled by 1.5 some cover one device pixel and some two, or
  // blur across them. So the style draws the groove and thumb, and the
  // ticks are laid on whole device pixels here, where it puts them.
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_SliderGroove;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  if (tickPosition() != NoTicks) drawTicks(painter, option);
  option.subControls = QStyle::SC_SliderHandle;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

void Slider::drawTicks(QPainter& painter, const QStyleOptionSlider& option) const {
  const bool horizontal = orientation() == Qt::Horizontal;
  const int thumb = style()->pixelMetric(QStyle::PM_SliderLength, &option, this);
  const int length = style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this);
  const int span = (horizontal ? width() : height()) - thumb;
  // The style's spacing: the tick interval, else a step, else a page where
  // steps would lie closer than three pixels.
  int interval = tickInterval();
  if (interval <= 0) {
    interval = singleStep();
    if (QStyle::sliderPositionFromValue(minimum(), maximum(), minimum() + interval, span) < 3)
      interval = pageStep();
  }
  if (interval <= 0) interval = 1;
  const QColor ink = palette().color(QPalette::Window).darker(140);
  const qreal scale = painter.deviceTransform().m11();
  for (qint64 value = minimum(); value <= maximum(); value += interval) {
    const int at =
        QStyle::sliderPositionFromValue(minimum(), maximum(), int(value), span, option.upsideDown) +
        thumb / 2;
    // The ends are a pixel longer, as the style draws them.
    const int end = value == minimum() || value == maximum() ? 1 : 2;
    const int across = horizontal ? height() : width();
    for (const bool before : {true, false}) {
      if (before ? !(tickPosition() & TicksAbove) : !(tickPosition() & TicksBelow)) continue;
      const int from = before ? end : across - length;
      const int to = before ? length : across - end;
      const QRectF tick =
          horizontal ? QRectF(at, from, 1, to - from) : QRectF(from, at, to - from, 1);
      painter.fillRect(onDevicePixels(tick, scale), ink);
    }
  }
}

}  // namespace orlin
