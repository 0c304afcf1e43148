#include "runtime/Label.h"

#include <QGlyphRun>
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

void Label::setText(const QString& text) {
  if (!drawnAtOnce_ || !updatesEnabled() || text == QLabel::text()) return QLabel::setText(text);
  // QLabel asks for a drawing on the next pass of the event loop; with
  // updates held for the moment it asks for none, and the label is drawn now.
  // Everything else QLabel does on a new caption (telling screen readers
  // included) happens as ever.
  setAttribute(Qt::WA_UpdatesDisabled);
  QLabel::setText(text);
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

void Label::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    glyphFont_ = QRawFont();
    plainPairs_.clear();
  }
  QLabel::changeEvent(event);
}

bool Label::paintGlyphs() {
  const QString caption = text();
  // Only what the text layout would place on one line from the top-left
  // corner, in one font and one colour, with nothing between the glyphs.
  if (caption.isEmpty() || !pixmap().isNull() || textFormat() == Qt::RichText ||
      (textFormat() == Qt::AutoText && Qt::mightBeRichText(caption)) || frameWidth() != 0 ||
      indent() > 0 || alignment() != (Qt::AlignLeft | Qt::AlignTop) || !isEnabled() ||
      layoutDirection() != Qt::LeftToRight || caption.isRightToLeft() || font().underline() ||
      font().overline() || font().strikeOut())
    return false;
  for (const QChar c : caption)
    if (c.unicode() < 0x20 || c == QLatin1Char('&') || c.isSurrogate() || !c.isPrint())
      return false;
  if (!glyphFont_.isValid()) glyphFont_ = QRawFont::fromFont(font());
  const QList<quint32> glyphs = glyphFont_.glyphIndexesForString(caption);
  if (glyphs.size() != caption.size() || glyphs.contains(0)) return false;
  const QList<QPointF> advances = glyphFont_.advancesForGlyphIndexes(glyphs);
  // Pairs the font kerns or joins are placed by the layout alone; each pair
  // is asked about once.
  for (qsizetype i = 1; i < glyphs.size(); ++i) {
    const quint64 pair = quint64(glyphs[i - 1]) << 32 | glyphs[i];
    if (plainPairs_.contains(pair)) continue;
    const qreal shaped = QFontMetricsF(font()).horizontalAdvance(caption.mid(i - 1, 2));
    if (!qFuzzyCompare(shaped, advances[i - 1].x() + advances[i].x())) return false;
    plainPairs_.insert(pair);
  }
  QList<QPointF> positions;
  positions.reserve(advances.size());
  qreal x = 0;
  for (const QPointF& advance : advances) {
    positions.append(QPointF(x, 0));
    x += advance.x();
  }
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  if (x > area.width()) return false;
  QGlyphRun line;
  line.setRawFont(glyphFont_);
  line.setGlyphIndexes(glyphs);
  line.setPositions(positions);
  QPainter painter(this);
  painter.setPen(QPen(palette().brush(foregroundRole()), 0));
  painter.drawGlyphRun(QPointF(area.left(), area.top() + glyphFont_.ascent()), line);
  return true;
}

void Label::paintEvent(QPaintEvent* event) {
  if (drawnAtOnce_ && paintGlyphs()) return;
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
