#include "runtime/CommandButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "runtime/Design.h"

namespace orlin {

namespace {

// Room kept free on either side of a caption, so it never touches the edges.
constexpr int kPadding = 3;

// How a caption too wide for its room breaks into lines: between words, and
// anywhere in a word only where a word alone is wider than the room.
int breaking(const QFontMetrics& metrics, const QString& caption, int width) {
  const QStringList words =
      design::withoutAccelerator(caption).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& word : words)
    if (metrics.horizontalAdvance(word) > width) return Qt::TextWrapAnywhere;
  return Qt::TextWordWrap;
}

}  // namespace

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {}

void CommandButton::paintEvent(QPaintEvent* event) {
  QStyleOptionButton option;
  option.initFrom(this);
  option.text = text();
  const QRect room = style()
                         ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                         .adjusted(kPadding, 0, -kPadding, 0);
  if (fontMetrics().size(Qt::TextShowMnemonic, option.text.trimmed()).width() <= room.width()) {
    QPushButton::paintEvent(event);
    return;
  }

  QStylePainter painter(this);
  if (isDown())
    option.state |= QStyle::State_Sunken;
  else if (!isFlat())
    option.state |= QStyle::State_Raised;
  if (isChecked()) option.state |= QStyle::State_On;
  if (isFlat()) option.features |= QStyleOptionButton::Flat;
  if (isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  painter.drawControl(QStyle::CE_PushButtonBevel, option);
  const int flags =
      Qt::AlignCenter | Qt::TextShowMnemonic | breaking(fontMetrics(), option.text, room.width());
  painter.drawItemText(room, flags, option.palette, isEnabled(), option.text, QPalette::ButtonText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

}  // namespace orlin
