#pragma once

#include <QToolButton>

namespace orlin {

// The picture button of the designs: a QToolButton that, with its picture
// above its caption (Qt::ToolButtonTextUnderIcon), keeps both whole. When
// the caption is too wide for one line, or picture and caption too tall
// together, the caption wraps at the bottom and the picture shrinks to the
// room above it, square; QToolButton would cut both off.
class PictureButton : public QToolButton {
  Q_OBJECT

 public:
  explicit PictureButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orlin
