#pragma once

#include <QSlider>

class QStyleOptionSlider;

namespace orlin {

// The slider of the designs: a QSlider that also raises Click when the left
// mouse button is pressed and released over it, on the track as well as on
// the thumb. The thumb moves as QSlider moves it. Its ticks are drawn on whole
// device pixels, each as wide as the others, on scaled screens as well.
class Slider : public QSlider {
  Q_OBJECT

 public:
  explicit Slider(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void drawTicks(QPainter& painter, const QStyleOptionSlider& option) const;

  bool pressed_ = false;
};

}  // namespace orlin
