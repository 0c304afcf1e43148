#pragma once

#include <QLabel>

namespace orlin {

// A label or picture box: a caption wrapped within the control's width from
// its top-left corner (or a picture there), and a Click when the mouse button
// is pressed and released over it. An "&" in the caption underlines the next
// letter, as in the designs ("&&" shows one ampersand).
class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace orlin
