#include "runtime/TextBox.h"

#include <QElapsedTimer>
#include <QMimeData>
#include <QTextCursor>

namespace orlin {

namespace {

// Beyond this many characters without a blank, wrapping at word boundaries
// gets noticeably slow.
constexpr qsizetype kLongWord = 2000;
// Lines that go into the box at once when its text is set: more than any
// screen shows.
constexpr int kFirstLines = 1000;
// Lines appended in one step while the rest follows, and how long one turn of
// the event loop goes on appending before the window answers again.
constexpr int kPieceLines = 1000;
constexpr qint64 kFillMilliseconds = 20;

bool hasLongWord(QStringView text) {
  qsizetype run = 0;
  for (const QChar c : text) {
    run = c.isSpace() ? 0 : run + 1;
    if (run > kLongWord) return true;
  }
  return false;
}

// `text` as the document gives it back once it holds it: line and paragraph
// breaks become line ends and no-break spaces plain blanks.
QString plainForm(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    switch (text.at(i).unicode()) {
      case u'\r':
      case 0xFDD0:  // a frame's start and end
      case 0xFDD1:
      case QChar::ParagraphSeparator:
      case QChar::LineSeparator:
        text[i] = QLatin1Char('\n');
        break;
      case QChar::Nbsp:
        text[i] = QLatin1Char(' ');
        break;
      default:
        break;
    }
  }
  return text;
}

// The document's characters from `from` to `to`, as toPlainText() gives them.
QString plainText(QTextDocument* document, int from, int to) {
  QTextCursor cursor(document);
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  return plainForm(cursor.selectedText());
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this, &TextBox::contentsChanged);
  connect(&fillTimer_, &QTimer::timeout, this, &TextBox::fillMore);
}

QString TextBox::text() const {
  if (!filling()) return shown_;
  QString whole = shown_;
  whole += QStringView(pending_).sliced(pendingAt_);
  return whole;
}

void TextBox::setText(const QString& text) {
  const QString whole = plainForm(maxLength_ > 0 ? text.left(maxLength_) : text);
  const bool changed = whole != this->text();
  stopFilling();
  wrapFor(whole);
  pending_ = whole;
  const qsizetype first = pieceEnd(kFirstLines);
  shown_ = first == whole.size() ? whole : whole.left(first);
  quiet_ = true;
  setPlainText(shown_);
  quiet_ = false;
  if (first < whole.size()) {
    pendingAt_ = first;
    fillTimer_.start();
  } else {
    pending_.clear();
  }
  if (!changed) return;
  if (wordWrapMode() == QTextOption::WrapAnywhere && !hasLongWord(whole))
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Q_EMIT Change();
}

qsizetype TextBox::pieceEnd(int lines) const {
  qsizetype at = pendingAt_;
  for (int line = 0; line < lines; ++line) {
    at = pending_.indexOf(QLatin1Char('\n'), at);
    if (at < 0) return pending_.size();
    ++at;
  }
  return at;
}

void TextBox::fillMore() {
  QElapsedTimer clock;
  clock.start();
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  // Appending is no step the user could undo.
  const bool undo = document()->isUndoRedoEnabled();
  document()->setUndoRedoEnabled(false);
  quiet_ = true;
  while (pendingAt_ < pending_.size() && clock.elapsed() < kFillMilliseconds) {
    const qsizetype next = pieceEnd(kPieceLines);
    const QStringView piece = QStringView(pending_).sliced(pendingAt_, next - pendingAt_);
    end.insertText(piece.toString());
    shown_ += piece;
    pendingAt_ = next;
  }
  quiet_ = false;
  document()->setUndoRedoEnabled(undo);
  if (pendingAt_ == pending_.size()) stopFilling();
}

void TextBox::stopFilling() {
  fillTimer_.stop();
  pending_.clear();
  pendingAt_ = 0;
}

void TextBox::wrapFor(const QString& text) {
  if (lineWrapMode() != NoWrap && hasLongWord(text)) setWordWrapMode(QTextOption::WrapAnywhere);
}

void TextBox::setMaxLength(int length) {
  maxLength_ = qMax(0, length);
  while (filling()) fillMore();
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

void TextBox::contentsChanged(int position, int charsRemoved, int charsAdded) {
  // The box's own changes keep shown_ themselves.
  if (quiet_) return;
  const QString before = maxLength_ > 0 ? shown_ : QString();
  bool changed = mirror(position, charsRemoved, charsAdded);
  // Trimming changes the document again; that change is mirrored and told
  // as part of the insertion it trims.
  if (trimming_) return;
  if (maxLength_ > 0 && charsAdded > 0 && trimInsertion(position, charsAdded))
    changed = shown_ != before;
  if (!changed) return;
  if (wordWrapMode() == QTextOption::WrapAnywhere && !filling() && !hasLongWord(shown_))
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Q_EMIT Change();
}

bool TextBox::mirror(int position, int charsRemoved, int charsAdded) {
  // Qt's counts may take in the paragraph separator that closes the
  // document, which its plain text does not hold.
  const qsizetype length = document()->characterCount() - 1;
  const qsizetype removedTo = qMin<qsizetype>(position + charsRemoved, shown_.size());
  const qsizetype addedTo = qMin<qsizetype>(position + charsAdded, length);
  if (position > removedTo || position > addedTo ||
      shown_.size() - (removedTo - position) + (addedTo - position) != length) {
    // Counts that do not add up: read the whole text instead.
    QString now = toPlainText();
    const bool changed = now != shown_;
    shown_ = std::move(now);
    return changed;
  }
  const QString added = plainText(document(), position, int(addedTo));
  if (QStringView(shown_).sliced(position, removedTo - position) == added) return false;
  shown_.replace(position, removedTo - position, added);
  return true;
}

bool TextBox::trimInsertion(int position, int charsAdded) {
  const int excess = document()->characterCount() - 1 - maxLength_;
  if (excess <= 0) return false;
  // Drop the tail of what was just inserted, so the text before it stays whole.
  const int keep = qMax(0, charsAdded - excess);
  QTextCursor cursor(document());
  cursor.setPosition(position + keep);
  cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
  trimming_ = true;
  cursor.removeSelectedText();
  trimming_ = false;
  return true;
}

}  // namespace orlin
