#pragma once

#include <functional>

class QObject;
class QWidget;

namespace orlin::startWindow {

// A program is on screen when its start window is drawn whole. Every window,
// the start window too, is built whole before it is mapped: a part built
// later would cost the window a second layout and a second drawing, and
// measured from outside the window would take longer to be drawn whole.
// Only work that no window's first frame shows (window icons, custom mouse
// cursors) waits while the start window is on its way, and runs right after
// its first frame has been drawn.

// The program's start calls it before it builds its start window. Tests
// do not, so in them all work runs at once.
void expect();

// Names the start window: the wait ends when its first frame has been drawn
// (or when it goes before it is drawn).
void watch(QWidget* window);

// The start window's first frame has not been drawn yet.
bool pending();

// Runs the work now, or, while pending, right after the start window's first
// frame is drawn (in the order given, and not at all if the context is gone
// by then).
void later(QObject* context, std::function<void()> work);

// Ends the wait and drops the work waiting, without running it: the state
// before expect().
void reset();

}  // namespace orlin::startWindow
