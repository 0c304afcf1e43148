#pragma once

#include <QLabel>

namespace orlin {

// A label or picture box: a caption wrapped within the control's width from
// its top-left corner (or a picture there), and a Click when the mouse button
// is pressed and released over it. An "&" in the caption underlines the next
// letter, also when no control stands behind the label (QLabel would show
// the "&" itself then).
class Label : public QLabel {
  Q_OBJECT

 public:
  explicit Label(QWidget* parent = nullptr);

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
};

}  // namespace orlin
