#pragma once

#include <functional>

class QObject;
class QWidget;

namespace orlin::firstWindow {

// A program's first window is mapped before anything its mapping does not
// need. Measuring text loads the fonts (fontconfig's settings, the font list,
// the font file), which costs as much again as starting the program; the
// window icon is drawn at four sizes. While the first window is on its way to
// the screen, such work waits and runs once the window is exposed, just
// before its first paint. The window's size and place do not depend on it,
// apart from a menu bar, which the window gains in that same step.

// The program's start calls it before showing its first window. Tests do not,
// so in them every window is built at once.
void expect();

// The first window has not been exposed yet.
bool pending();

// Runs the work now, or, while pending, when the first window is exposed
// (in the order given, and not at all if the context is gone by then).
void later(QObject* context, std::function<void()> work);

// While pending, tells the widget once the fonts are there that its style
// changed, so it measures what it put off (once, however often asked).
void restyleLater(const QWidget* widget);

}  // namespace orlin::firstWindow
