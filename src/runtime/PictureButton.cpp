/*
 * Paints a tool button whose caption sits under its picture. When the caption is wider than the
 * room inside the bevel, or picture and one caption line are taller than it, the button paints its
 * own bevel, wraps the caption at the bottom and fits the picture into a square in the room above.
 * In every other case QToolButton paints as usual.
 */
#include "runtime/PictureButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace orlin {

namespace {
// The bevel's width, and the room between picture and caption.
constexpr int kMargin = 3;
constexpr int kGap = 2;
}  // namespace

PictureButton::PictureButton(QWidget* parent) : QToolButton(parent) {}

void PictureButton::paintEvent(QPaintEvent* event) {
  const QRect room = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  const QFontMetrics metrics = fontMetrics();
  const QString caption = text();
  // Example: with room 40 high, icon 32, gap 2 and a 13-pixel line, 32+2+13=47 exceeds 40, so the
  // button paints itself.
  if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon ||
      (metrics.size(Qt::TextShowMnemonic, caption).width() <= room.width() &&
       iconSize().height() + kGap + metrics.height() <= room.height())) {
    QToolButton::paintEvent(event);
    return;
  }

  QStylePainter painter(this);
  QStyleOptionToolButton option;
  option.initFrom(this);
  option.subControls = QStyle::SC_ToolButton;
  // The option has no icon or text set, so only the bevel and its pressed, raised or checked state
  // are drawn.
  option.toolButtonStyle = Qt::ToolButtonIconOnly;
  if (isDown()) {
    option.state |= QStyle::State_Sunken;
    option.activeSubControls = QStyle::SC_ToolButton;
  } else if (!autoRaise()) {
    option.state |= QStyle::State_Raised;
  }
  if (isChecked()) option.state |= QStyle::State_On;
  painter.drawComplexControl(QStyle::CC_ToolButton, option);

  QRect content = room;
  if (isDown())
    content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option),
                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option));
  const int flags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap | Qt::TextShowMnemonic;
  // The caption's height after wrapping decides how much room is left above it for the picture.
  const int captionHeight = metrics.boundingRect(content, flags, caption).height();
  painter.drawItemText(content, flags, option.palette, isEnabled(), caption, QPalette::ButtonText);

  const QRect above = content.adjusted(0, 0, 0, -(captionHeight + kGap));
  // Example: room above of 40 by 18 with a 32-pixel icon gives an 18-pixel square, centred.
  const int side = std::min({iconSize().height(), above.height(), above.width()});
  // The side is zero or less when the caption fills the room; then no picture is drawn.
  if (side > 0) {
    const QRect place =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), above);
    icon().paint(&painter, place, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  }
}

}  // namespace orlin
