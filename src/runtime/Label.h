#pragma once

#include <QLabel>

namespace orlin {

// A label or picture box: a caption wrapped within the control's width from
// its top-left corner (or a picture there), and a Click when the mouse button
// is pressed and released over it.
//
// Its text is plain text: file and drive names reach labels, and a name is
// never markup (QLabel's rich text would load any picture a name points at).
// An "&" in the caption underlines the next letter, also when no control
// stands behind the label (QLabel would show the "&" itself then). A label
// that shows names turns that off with `useMnemonic`, so that "a&b.txt"
// shows as it is named.
//
// A label whose caption changes on its own while nobody works at the window
// (a clock) takes it with setTextDrawnAtOnce: the new caption is drawn and
// shown before it returns, rather than asked for on the next pass of the
// event loop as QLabel::setText does.
// The request would wake the event loop a second time on every change, and
// on an idle desktop that wake-up costs more than drawing the caption.
class Label : public QLabel {
  Q_OBJECT
  Q_PROPERTY(bool useMnemonic READ useMnemonic WRITE setUseMnemonic)

 public:
  explicit Label(QWidget* parent = nullptr);

  bool useMnemonic() const { return useMnemonic_; }
  void setUseMnemonic(bool use);

  void setTextDrawnAtOnce(const QString& text);

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool pressed_ = false;
  bool useMnemonic_ = true;
};

}  // namespace orlin
