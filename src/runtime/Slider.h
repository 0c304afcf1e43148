#pragma once

#include <QSlider>

namespace orlin {

// The slider of the designs: a QSlider that also raises Click when the left
// mouse button is pressed and released over it, on the track as well as on
// the thumb. The thumb moves as QSlider moves it.
class Slider : public QSlider {
  Q_OBJECT

 public:
  explicit Slider(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace orlin
