#pragma once

#include <QImage>

#include "runtime/Host.h"

class QPagedPaintDevice;

namespace orlin {

// Lays a print document out on pages: margins, long lines wrapped (at word
// boundaries where there are any, anywhere otherwise), as many pages as the
// text needs.
void renderDocument(const PrintDocument& document, QPagedPaintDevice& device);

// Draws an image as one page, scaled down to fit inside the margins if needed.
void renderImage(const QImage& image, QPagedPaintDevice& device);

}  // namespace orlin
