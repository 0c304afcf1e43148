#include "Captions.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextLayout>
#include <QToolButton>
#include <optional>

#include "runtime/Design.h"
#include "runtime/Form.h"
#include "runtime/TabStrip.h"

namespace orlin::testing {

namespace {

// How far below a line's top its letters reach: a line shows whole when
// its letters do, even where the font's room for descenders is cut.
qreal inkBottom(const QString& line, const QFontMetricsF& metrics) {
  return metrics.ascent() + qMax<qreal>(0, metrics.tightBoundingRect(line).bottom());
}

// The size `text` takes when laid out in lines no wider than `width`, broken
// between words, or inside a word only where `anywhere` allows it and the
// word alone is too wide. A word wider than the room makes the size wider.
QSizeF laidOut(const QString& text, const QFont& font, qreal width, bool anywhere) {
  QTextLayout layout(design::withoutAccelerator(text), font);
  QTextOption option;
  option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  int lines = 0;
  QString last;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    widest = qMax(widest, line.naturalTextWidth());
    last = layout.text().mid(line.textStart(), line.textLength());
    ++lines;
  }
  layout.endLayout();
  return {widest, lines > 0 ? (lines - 1) * metrics.lineSpacing() + inkBottom(last, metrics) : 0};
}

// What a control shows as its caption: the text, the room it has (in the
// control's pixels), the size it needs and where in the room it sits.
struct Caption {
  QString text;
  QRect room;
  QSizeF needed;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;

  bool fits() const {
    // A twentieth of a pixel is rounding, not a cut.
    return needed.width() <= room.width() + 0.05 && needed.height() <= room.height() + 0.05;
  }
};

QSizeF oneLine(const QString& text, const QFont& font) {
  const QFontMetricsF metrics(font);
  const QString drawn = design::withoutAccelerator(text);
  return {metrics.horizontalAdvance(drawn), inkBottom(drawn, metrics)};
}

std::optional<Caption> captionOf(QWidget* control) {
  const QFont font = control->font();
  if (auto* label = qobject_cast<QLabel*>(control)) {
    if (label->text().isEmpty() || !label->pixmap().isNull()) return {};
    const int margin = label->margin();
    const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    return Caption{label->text(), room,
                   label->wordWrap() ? laidOut(label->text(), font, room.width(), false)
                                     : oneLine(label->text(), font),
                   label->alignment()};
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    // A bevel's width is kept free on either side of the caption.
    const QRect room = button->style()
                           ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .adjusted(3, 0, -3, 0);
    return Caption{button->text(), room, laidOut(button->text(), font, room.width(), true),
                   Qt::AlignCenter};
  }
  if (auto* button = qobject_cast<QToolButton*>(control)) {
    if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
    const QRect room = button->rect().adjusted(3, 3, -3, -3);
    return Caption{button->text(), room, laidOut(button->text(), font, room.width(), false),
                   Qt::AlignHCenter | Qt::AlignBottom};
  }
  if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
    auto* button = static_cast<QAbstractButton*>(control);
    if (button->text().isEmpty()) return {};
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool check = qobject_cast<QCheckBox*>(control);
    const QRect room = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    return Caption{button->text(), room, oneLine(button->text(), font),
                   Qt::AlignLeft | Qt::AlignVCenter};
  }
  if (auto* frame = qobject_cast<QGroupBox*>(control)) {
    if (frame->title().isEmpty()) return {};
    return Caption{frame->title(), frame->rect(), oneLine(frame->title(), font)};
  }
  return {};
}

// A caption lies under another control when a control stacked above it (a
// later sibling) covers part of the caption: the design shows it only in
// part, on purpose.
bool liesUnder(QWidget* control, const Caption& caption) {
  const QRect area =
      QStyle::alignedRect(Qt::LeftToRight, caption.alignment, caption.needed.toSize(), caption.room)
          .translated(control->pos());
  const auto siblings = control->parentWidget()->children();
  for (qsizetype i = siblings.indexOf(control) + 1; i < siblings.size(); ++i) {
    auto* above = qobject_cast<QWidget*>(siblings[i]);
    if (above && above->isVisible() && !above->testAttribute(Qt::WA_TransparentForMouseEvents) &&
        above->geometry().intersects(area))
      return true;
  }
  return false;
}

}  // namespace

QStringList cutCaptions(orlin::Form* window) {
  QStringList cuts;
  const auto look = [&] {
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (!control->isVisible() || control->objectName().isEmpty()) continue;
      const std::optional<Caption> caption = captionOf(control);
      if (!caption || caption->fits() || liesUnder(control, *caption)) continue;
      const QString cut = QStringLiteral("%1 %2: \"%3\"")
                              .arg(window->objectName(), control->objectName(), caption->text);
      if (!cuts.contains(cut)) cuts << cut;
    }
    for (auto* strip : window->findChildren<orlin::TabStrip*>()) {
      if (!strip->isVisible()) continue;
      for (int tab = 0; tab < strip->count(); ++tab) {
        // The tab's edges and the room Fusion keeps beside a caption.
        const QRect room = strip->tabArea(tab).adjusted(4, 0, -4, 0);
        const QString caption = design::withoutAccelerator(strip->tabText(tab));
        if (!Caption{caption, room, oneLine(caption, strip->font())}.fits())
          cuts << QStringLiteral("%1 %2: tab \"%3\"")
                      .arg(window->objectName(), strip->objectName(), strip->tabText(tab));
      }
    }
  };
  look();
  for (auto* strip : window->findChildren<orlin::TabStrip*>()) {
    const int shown = strip->currentIndex();
    for (int page = 0; page < strip->count(); ++page) {
      strip->setCurrentIndex(page);
      look();
    }
    strip->setCurrentIndex(shown);
  }
  return cuts;
}

}  // namespace orlin::testing
