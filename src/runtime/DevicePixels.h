#pragma once

#include <algorithm>
#include <cmath>

#include <QRectF>

namespace orlin {

// A rectangle of logical pixels laid on whole device pixels, at `scale`
// device pixels to a logical one: its top-left corner on the nearest device
// pixel, its size rounded and at least one device pixel. Rectangles of one
// size come out the same size wherever they lie, so lines one logical pixel
// wide are drawn crisp and of even weight on screens scaled by 1.5.
inline QRectF onDevicePixels(const QRectF& rect, qreal scale) {
  const qreal left = std::floor(rect.left() * scale + 0.5);
  const qreal top = std::floor(rect.top() * scale + 0.5);
  const qreal width = std::max<qreal>(1, std::round(rect.width() * scale));
  const qreal height = std::max<qreal>(1, std::round(rect.height() * scale));
  return {left / scale, top / scale, width / scale, height / scale};
}

// A line width of logical pixels as a whole number of device pixels, at
// least one, so that every line of one width weighs the same.
inline qreal onDevicePixels(qreal width, qreal scale) {
  return std::max<qreal>(1, std::round(width * scale)) / scale;
}

}  // namespace orlin
