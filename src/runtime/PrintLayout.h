#pragma once

#include <QImage>

#include "runtime/Host.h"

class QPagedPaintDevice;

namespace orlin {

// Lays a print document out on pages in the font family `family`: margins,
// long lines wrapped (at word boundaries where there are any, anywhere
// otherwise), as many pages as the text needs. A paragraph goes to Qt a few
// thousand characters at a time, so that time and memory grow only in step
// with its length, whatever words it holds. False when the device would not
// begin or end the job. Uses no state of the GUI thread, so a job can render
// on a thread of its own.
bool renderDocument(const PrintDocument& document, QPagedPaintDevice& device,
                    const QString& family);

// Draws an image as one page, scaled down to fit inside the margins if needed.
// False when the device would not begin or end the job.
bool renderImage(const QImage& image, QPagedPaintDevice& device);

}  // namespace orlin
