#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace orlin {

// A line drawn on its container: from (x1, y1) to (x2, y2) in the container's
// pixels. The control covers the line's bounding box and lets the mouse through.
class Line : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QPoint from READ from WRITE setFrom)
  Q_PROPERTY(QPoint to READ to WRITE setTo)
  Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
  Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)

 public:
  explicit Line(QWidget* parent = nullptr);

  QPoint from() const { return from_; }
  QPoint to() const { return to_; }
  int borderWidth() const { return width_; }
  QColor borderColor() const { return color_; }
  void setFrom(QPoint point);
  void setTo(QPoint point);
  void setBorderWidth(int width);
  void setBorderColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();

  QPoint from_;
  QPoint to_;
  int width_ = 1;
  QColor color_ = Qt::black;
};

}  // namespace orlin
