#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QWidget>

namespace orlin {

// A window's own drawing surface: the client area of a window that draws on
// itself. Points, lines and printed text go into a backing image, so what is
// drawn stays when the window is covered, moved or repainted; clear() and a
// fresh window are the only ways to lose it. Controls placed on the surface
// lie in front of the drawing.
//
// Positions are in pixels of the client area. Points and lines use the draw
// width and the widget's text colour; printed text uses the widget's font.
// Printed lines that show on the surface are also its accessible description,
// one line each, so a screen reader reads what was printed; lines printed past
// its edges do not show and are not read.
class DrawingSurface : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingSurface(QWidget* parent = nullptr);

  QPoint currentPoint() const { return current_; }
  int drawWidth() const { return drawWidth_; }
  void setDrawWidth(int pixels);

  // Moves the current point to `at` and plots a point there.
  void pset(QPoint at);
  // Draws a line from the current point to `to`, which becomes the current point.
  void lineTo(QPoint to);
  // Prints a line of text at the current point; the current point then moves
  // to the left edge of the next line.
  void print(const QString& text);
  // Fills the surface with its background colour and returns the current
  // point to the top-left corner.
  void clear();

  // What is drawn, at the surface's size (for tests and printing).
  QImage image() const;

 Q_SIGNALS:
  // The pointer moved over the surface, with or without buttons held.
  void MouseMove(Qt::MouseButtons buttons, QPoint position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // Grows the backing image to cover the widget, keeping what is drawn.
  void ensureCovers(QSize size);
  QColor background() const;
  QPen pen() const;

  QImage backing_;
  QStringList printed_;
  QPoint current_;
  int drawWidth_ = 1;
};

}  // namespace orlin
