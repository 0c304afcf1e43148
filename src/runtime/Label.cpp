#include "runtime/Label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace orlin {

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(true);
}

void Label::setUseMnemonic(bool use) {
  useMnemonic_ = use;
  update();
}

void Label::setTextDrawnAtOnce(const QString& text) {
  if (!updatesEnabled() || text == QLabel::text()) return setText(text);
  // QLabel asks for a drawing on the next pass of the event loop; with
  // updates held for the moment it asks for none, and the label is drawn now.
  // Everything else QLabel does on a new caption (telling screen readers
  // included) happens as ever.
  setAttribute(Qt::WA_UpdatesDisabled);
  setText(text);
  setAttribute(Qt::WA_UpdatesDisabled, false);
  repaint();
}

void Label::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) Q_EMIT Click();
}

void Label::paintEvent(QPaintEvent* event) {
  if (!useMnemonic_ || buddy() || !pixmap().isNull() || !text().contains(QLatin1Char('&')) ||
      textFormat() == Qt::RichText ||
      (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  QStyleOption option;
  option.initFrom(this);
  int flags = int(alignment()) | Qt::TextShowMnemonic;
  if (wordWrap()) flags |= Qt::TextWordWrap;
  if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
    flags |= Qt::TextHideMnemonic;
  style()->drawItemText(&painter, contentsRect().adjusted(margin(), margin(), -margin(), -margin()),
                        flags, palette(), isEnabled(), text(), foregroundRole());
}

}  // namespace orlin
