#include "runtime/TextBox.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "runtime/LongWords.h"

namespace orlin {

namespace {

// Lines that go into the box at once when its text is set: more than any
// screen shows.
constexpr int kFirstLines = 1000;
// Lines appended in one step while the rest follows, and how long one turn of
// the event loop goes on appending before the window answers again.
constexpr int kPieceLines = 1000;
constexpr qint64 kFillMilliseconds = 20;
// Longer lines show as display lines of at most this many characters: Qt
// paints every character of a line that shows in part, so a screenful of
// such lines still paints in a few milliseconds.
constexpr qsizetype kDisplayLine = 1000;
// The state of each block while the box shows display breaks: how the block
// ends. Blocks that Qt creates for an edit start without one (-1).
constexpr int kLineEnd = 0;
constexpr int kDisplayBreak = 1;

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

// `text` with a paragraph separator (which plainForm leaves in no text) after
// each display line of its long lines; `text` itself when no line is long.
// A display line ends after a blank in its second half where there is one,
// and never inside a surrogate pair.
QString withDisplayBreaks(const QString& text) {
  QString shown;
  qsizetype copied = 0;
  for (qsizetype start = 0; start < text.size();) {
    qsizetype end = text.indexOf(QLatin1Char('\n'), start);
    if (end < 0) end = text.size();
    while (end - start > kDisplayLine) {
      if (shown.isNull()) shown.reserve(text.size() + text.size() / (kDisplayLine / 2) + 1);
      qsizetype cut = start + kDisplayLine;
      const qsizetype blank =
          QStringView(text).sliced(cut - kDisplayLine / 2, kDisplayLine / 2).lastIndexOf(u' ');
      if (blank >= 0)
        cut += blank + 1 - kDisplayLine / 2;
      else if (text.at(cut - 1).isHighSurrogate())
        --cut;
      shown += QStringView(text).sliced(copied, cut - copied);
      shown += QChar::ParagraphSeparator;
      copied = start = cut;
    }
    start = end + 1;
  }
  if (copied == 0) return text;
  shown += QStringView(text).sliced(copied);
  return shown;
}

// A piece of pending text as the document's plain text gives it back.
QString asShown(QStringView piece) {
  QString shown = piece.toString();
  shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return shown;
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
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &TextBox::contentsChanged);
  connect(&fillTimer_, &QTimer::timeout, this, &TextBox::fillMore);
}

QString TextBox::text() const {
  if (!broken_ && !filling()) return shown_;
  QString whole;
  if (broken_) {
    // shown_ without the line ends that are display breaks.
    whole.reserve(shown_.size() + (filling() ? pending_.size() - pendingAt_ : 0));
    qsizetype from = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      const qsizetype end = block.position() + block.length() - 1;
      if (block.userState() != kDisplayBreak || end >= shown_.size()) continue;
      whole += QStringView(shown_).sliced(from, end - from);
      from = end + 1;
    }
    whole += QStringView(shown_).sliced(from);
  } else {
    whole = shown_;
  }
  if (filling()) {
    const QStringView rest = QStringView(pending_).sliced(pendingAt_);
    if (broken_)
      whole += rest.toString().remove(QChar::ParagraphSeparator);
    else
      whole += rest;
  }
  return whole;
}

void TextBox::setText(const QString& text) {
  const QString whole = plainForm(maxLength_ > 0 ? text.left(maxLength_) : text);
  const bool changed = whole != this->text();
  stopFilling();
  wrapFor(whole);
  pending_ = maxLength_ > 0 ? whole : withDisplayBreaks(whole);
  broken_ = pending_.size() != whole.size();
  setUndoRedoEnabled(!broken_);
  const qsizetype first = pieceEnd(kFirstLines);
  const QStringView piece = QStringView(pending_).first(first);
  shown_ = broken_ ? asShown(piece) : first == whole.size() ? whole : whole.left(first);
  quiet_ = true;
  setPlainText(shown_);
  if (broken_) markBlocks(document()->begin(), piece);
  quiet_ = false;
  if (first < pending_.size()) {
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
  for (int line = 0; line < lines && at < pending_.size(); ++at) {
    const QChar c = pending_.at(at);
    if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) ++line;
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
    const QTextBlock last = document()->lastBlock();
    end.insertText(piece.toString());
    if (broken_) {
      markBlocks(last, piece);
      shown_ += asShown(piece);
    } else {
      shown_ += piece;
    }
    pendingAt_ = next;
  }
  quiet_ = false;
  document()->setUndoRedoEnabled(undo);
  if (pendingAt_ == pending_.size()) stopFilling();
}

void TextBox::markBlocks(QTextBlock block, QStringView piece) {
  for (const QChar c : piece) {
    if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
      block.setUserState(c == QChar::ParagraphSeparator ? kDisplayBreak : kLineEnd);
      block = block.next();
    }
  }
  // The last block ends the document until more text comes.
  block.setUserState(kLineEnd);
}

void TextBox::keepBreaksOnSplit(int position, int charsAdded) {
  const QTextBlock first = document()->findBlock(position);
  QTextBlock last = document()->findBlock(position + charsAdded);
  // Blocks Qt made for this change have no state yet; a change of format
  // alone makes none.
  if (!last.isValid() || first == last || last.userState() != -1) return;
  const int end = first.userState();
  for (QTextBlock block = first; block != last; block = block.next()) block.setUserState(kLineEnd);
  last.setUserState(end);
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
  // A limit counts characters of the text, and display breaks are none.
  if (broken_ && maxLength_ > 0) {
    setText(text());
    return;
  }
  while (filling()) fillMore();
  if (maxLength_ > 0 && document()->characterCount() - 1 > maxLength_) {
    QTextCursor cursor(document());
    cursor.setPosition(maxLength_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
  }
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  QTextCursor cursor = textCursor();
  const int before = cursor.position();
  if (broken_ && !cursor.hasSelection() && !(event->modifiers() & ~Qt::ShiftModifier)) {
    if (event->key() == Qt::Key_Backspace) {
      while (cursor.atBlockStart() && cursor.block().previous().userState() == kDisplayBreak)
        cursor.movePosition(QTextCursor::PreviousCharacter);
    } else if (event->key() == Qt::Key_Delete) {
      while (cursor.atBlockEnd() && cursor.block().userState() == kDisplayBreak)
        cursor.movePosition(QTextCursor::NextCharacter);
    }
  }
  if (cursor.position() != before) setTextCursor(cursor);
  QPlainTextEdit::keyPressEvent(event);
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
  if (broken_ && charsAdded > 0) keepBreaksOnSplit(position, charsAdded);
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
