#pragma once

#include <QColor>
#include <QImage>

namespace orlin::testing {

// How many pixels of the image are not the paper's colour.
inline int inked(const QImage& image, const QColor& paper) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) != paper;
  return count;
}

}  // namespace orlin::testing
