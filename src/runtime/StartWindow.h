#pragma once

#include <functional>

class QObject;
class QWidget;

namespace orlin::startWindow {

// A program is on screen when its start window is drawn whole. Every window
// is built whole before it is mapped: a part added after the map costs the
// window a second layout and drawing, and it is drawn whole later. Only work
// that nothing is laid out by (window icons and mouse cursors, each rendered
// from a drawing) waits while the start window is on its way: it is mapped
// sooner, and the work is done just before its first frame is drawn.

// The program's start calls it before it builds its start window. Tests
// do not, so in them all work runs at once.
void expect();

// Names the start window: the wait ends when it paints its first frame (or
// when it goes before that). Other windows drawn first do not end it.
void watch(QWidget* window);

// The start window has not painted its first frame yet.
bool pending();

// Runs the work now, or, while pending, just before the start window's first
// frame is drawn (in the order given, and not at all if the context is gone
// by then).
void later(QObject* context, std::function<void()> work);

// Ends the wait and drops the work waiting, without running it: the state
// before expect().
void reset();

}  // namespace orlin::startWindow
