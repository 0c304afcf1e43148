#include "runtime/TextBox.h"

#include <QMimeData>
#include <QTextCursor>

namespace orlin {

namespace {

// Beyond this many characters without a blank, wrapping at word boundaries
// gets noticeably slow.
constexpr qsizetype kLongWord = 2000;

bool hasLongWord(const QString& text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongWord) return true;
  }
  return false;
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this, &TextBox::trimInsertion);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    QString now = toPlainText();
    if (now == lastText_) return;
    lastText_ = std::move(now);
    if (wordWrapMode() == QTextOption::WrapAnywhere && !hasLongWord(lastText_))
      setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Q_EMIT Change();
  });
}

void TextBox::setText(const QString& text) {
  wrapFor(text);
  setPlainText(text);
}

void TextBox::wrapFor(const QString& text) {
  if (lineWrapMode() != NoWrap && hasLongWord(text)) setWordWrapMode(QTextOption::WrapAnywhere);
}

void TextBox::setMaxLength(int length) {
  maxLength_ = qMax(0, length);
  if (maxLength_ > 0 && document()->characterCount() - 1 > maxLength_) {
    QTextCursor cursor(document());
    cursor.setPosition(maxLength_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const {
  return source && !source->formats().isEmpty() && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextBox::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText() || source->text().isEmpty()) return;
  wrapFor(source->text());
  QPlainTextEdit::insertFromMimeData(source);
}

void TextBox::trimInsertion(int position, int, int charsAdded) {
  if (trimming_ || maxLength_ == 0 || charsAdded <= 0) return;
  // characterCount() includes the document's closing paragraph separator.
  const int excess = document()->characterCount() - 1 - maxLength_;
  if (excess <= 0) return;
  // Drop the tail of what was just inserted, so the text before it stays whole.
  const int keep = qMax(0, charsAdded - excess);
  QTextCursor cursor(document());
  cursor.setPosition(position + keep);
  cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
  trimming_ = true;
  cursor.removeSelectedText();
  trimming_ = false;
}

}  // namespace orlin
