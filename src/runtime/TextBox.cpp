#include "runtime/TextBox.h"

#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace orlin {

namespace {

// A large text goes into the box a piece of about this many characters at a
// time (whole lines, or part of a long one): the first at once, more than any
// screen shows, the rest from the event loop; and how long one turn of the
// event loop goes on adding pieces before the window answers again.
constexpr qsizetype kPieceChars = 64 * 1024;
constexpr qint64 kFillMilliseconds = 20;
// Longer lines show as display lines of at most this many characters: Qt
// paints every character of a line that shows in part, so a screenful of
// such lines still paints in a few milliseconds.
constexpr qsizetype kDisplayLine = 1000;
// Qt keeps a few hundred bytes for every block of a document and takes tens
// of microseconds to make one, so short lines share a block of up to
// kDisplayLine characters, a line separator between them: a document of line
// ends costs a few times its size, not hundreds, and goes in as fast as prose.
// An edit that makes a block longer than this (typed, or a paste joined to
// the line around it) has the block cut again, from the event loop.
constexpr qsizetype kLongBlock = 2 * kDisplayLine;
// The state of each block while the box shows display breaks: how the block
// ends. Blocks that Qt creates for an edit start without one (-1).
constexpr int kLineEnd = 0;
constexpr int kDisplayBreak = 1;

// The document's text as toPlainText() gives it back: line and paragraph
// breaks become line ends and no-break spaces plain blanks, character for
// character.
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

// Text from outside as the document will give it back: a CR LF pair is one
// line end there, as Qt reads it, and the rest as plainForm says.
QString inputForm(const QString& text) {
  const qsizetype pair = text.indexOf(QLatin1String("\r\n"));
  if (pair < 0) return plainForm(text);
  QString folded = text;
  QChar* const data = folded.data();
  qsizetype kept = pair;
  for (qsizetype i = pair; i < folded.size(); ++i)
    if (data[i] != u'\r' || i + 1 == folded.size() || data[i + 1] != u'\n') data[kept++] = data[i];
  folded.truncate(kept);
  return plainForm(std::move(folded));
}

// Where a display line of `line` that is too long ends: after a blank in its
// second half where there is one, and never inside a surrogate pair or
// before a combining mark.
qsizetype displayCut(QStringView line) {
  qsizetype cut = kDisplayLine;
  const qsizetype blank = line.sliced(cut - kDisplayLine / 2, kDisplayLine / 2).lastIndexOf(u' ');
  if (blank >= 0) return cut + blank + 1 - kDisplayLine / 2;
  while (cut > kDisplayLine / 2 && (line.at(cut).isLowSurrogate() || line.at(cut).isMark())) --cut;
  if (cut == kDisplayLine / 2)
    cut = line.at(kDisplayLine - 1).isHighSurrogate() ? kDisplayLine - 1 : kDisplayLine;
  return cut;
}

// A text in plain form as the box holds it: its lines gathered into blocks
// (a line separator between the lines of a block, a line end between blocks),
// and each line longer than kDisplayLine cut into display lines, a paragraph
// separator (which plainForm leaves in no text) after each.
struct DisplayForm {
  QString text;
  bool breaks = false;
};

DisplayForm displayForm(QStringView text) {
  DisplayForm form;
  QString& out = form.text;
  out.reserve(text.size() + text.size() / (kDisplayLine / 2) + 1);
  qsizetype block = -1;  // characters in the block so far; -1 before the first line
  for (qsizetype start = 0;;) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    QStringView line = text.sliced(start, end - start);
    if (block >= 0 && block + 1 + line.size() <= kDisplayLine) {
      out += QChar::LineSeparator;
      block += 1 + line.size();
    } else {
      if (block >= 0) out += QLatin1Char('\n');
      block = line.size();
    }
    while (line.size() > kDisplayLine) {
      const qsizetype cut = displayCut(line);
      out += line.first(cut);
      out += QChar::ParagraphSeparator;
      form.breaks = true;
      line = line.sliced(cut);
      block = line.size();
    }
    out += line;
    if (end == text.size()) break;
    start = end + 1;
  }
  return form;
}

// A piece of the display form as the document's plain text gives it back.
QString asShown(QStringView piece) {
  QString shown = piece.toString();
  for (QChar& c : shown)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
  return shown;
}

// Whether a text in plain form has a line longer than a display line.
bool hasLongLine(QStringView text) {
  qsizetype line = 0;
  for (const QChar c : text) {
    line = c == u'\n' ? 0 : line + 1;
    if (line > kDisplayLine) return true;
  }
  return false;
}

// The first `length` characters of `text`, never half of a surrogate pair.
qsizetype wholeCharacters(QStringView text, qsizetype length) {
  if (length <= 0) return 0;
  if (length >= text.size()) return text.size();
  return text.at(length - 1).isHighSurrogate() ? length - 1 : length;
}

// The document's characters from `from` to `to`, as toPlainText() gives them.
QString plainText(const QTextDocument* document, int from, int to) {
  QTextCursor cursor(const_cast<QTextDocument*>(document));
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  return plainForm(cursor.selectedText());
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  connect(document(), &QTextDocument::contentsChange, this, &TextBox::contentsChanged);
  connect(&fillTimer_, &QTimer::timeout, this, &TextBox::fillMore);
  connect(this, &QPlainTextEdit::selectionChanged, this, [this] {
    const QTextCursor cursor = textCursor();
    const int at = fillAt_.position();
    pendingSelected_ = filling() && cursor.selectionStart() < at && at <= cursor.selectionEnd();
  });
  reformTimer_.setSingleShot(true);
  connect(&reformTimer_, &QTimer::timeout, this, &TextBox::reformLongBlocks);
}

QString TextBox::text() const {
  if (!broken_ && !filling()) return shown_;
  if (!filling()) return textBetween(0, int(shown_.size()));
  return withPending(0, int(shown_.size()));
}

QString TextBox::withPending(int from, int to) const {
  const int at = fillAt_.position();
  QString text = textBetween(from, at);
  text += QStringView(pending_).sliced(pendingAt_);
  text += textBetween(at, to);
  return text;
}

QString TextBox::textBetween(int from, int to) const {
  const QString shown = from == 0 && to == shown_.size()
                            ? shown_
                            : QStringView(shown_).sliced(from, to - from).toString();
  if (!broken_) return shown;
  // Without the line ends that are display breaks.
  QString text;
  text.reserve(shown.size());
  qsizetype copied = 0;
  for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
    const qsizetype end = block.position() + block.length() - 1 - from;
    if (end >= shown.size()) break;
    if (block.userState() != kDisplayBreak) continue;
    text += QStringView(shown).sliced(copied, end - copied);
    copied = end + 1;
  }
  text += QStringView(shown).sliced(copied);
  return text;
}

QString TextBox::textOfSelection(const QTextCursor& cursor) const {
  const int from = cursor.selectionStart();
  const int to = cursor.selectionEnd();
  return pendingSelected_ && filling() ? withPending(from, to) : textBetween(from, to);
}

void TextBox::setText(const QString& text) {
  QString whole = inputForm(maxLength_ > 0 ? text.left(wholeCharacters(text, maxLength_)) : text);
  const bool changed = whole != this->text();
  stopFilling();
  broken_ = hasLongLine(whole);
  setUndoRedoEnabled(!broken_);
  pending_ = std::move(whole);
  const QString piece = nextPiece();
  shown_ = asShown(piece);
  quiet_ = true;
  setPlainText(piece);
  if (broken_) markBlocks(document()->begin(), piece, kLineEnd);
  quiet_ = false;
  fillLater(QTextCursor(document()), QTextCursor::End, kLineEnd, false);
  if (changed) Q_EMIT Change();
}

void TextBox::fillLater(QTextCursor at, QTextCursor::MoveOperation move, int endState,
                        bool undoable) {
  if (pendingAt_ == pending_.size()) {
    stopFilling();
    return;
  }
  at.clearSelection();
  at.movePosition(move);
  // What the user types there goes after the lines still to come.
  at.setKeepPositionOnInsert(true);
  fillAt_ = at;
  fillEnd_ = endState;
  fillUndoable_ = undoable;
  fillTimer_.start();
}

QString TextBox::nextPiece() {
  const qsizetype size = pending_.size();
  qsizetype next = size;
  bool lineEnd = false;
  if (size - pendingAt_ > kPieceChars) {
    // Whole lines where a line ends near enough, else part of a long one.
    const qsizetype from = pendingAt_ + kPieceChars;
    const qsizetype found =
        QStringView(pending_).sliced(from, qMin(kPieceChars, size - from)).indexOf(u'\n');
    lineEnd = found >= 0;
    if (lineEnd)
      next = from + found + 1;
    else
      next = from - kDisplayLine +
             displayCut(QStringView(pending_).sliced(from - kDisplayLine, kDisplayLine + 1));
  }
  const QStringView part = QStringView(pending_).sliced(pendingAt_, next - pendingAt_);
  QString piece = displayForm(next < size && lineEnd ? part.chopped(1) : part).text;
  if (next < size) piece += lineEnd ? QChar(u'\n') : QChar::ParagraphSeparator;
  pendingAt_ = next;
  return piece;
}

void TextBox::fillMore() {
  QElapsedTimer clock;
  clock.start();
  const int from = fillAt_.position();
  QTextCursor at = fillAt_;
  at.setKeepPositionOnInsert(false);
  // What comes after setText is no step the user could undo; the rest of a
  // paste is part of the paste.
  const bool undo = document()->isUndoRedoEnabled();
  if (fillUndoable_)
    at.joinPreviousEditBlock();
  else
    document()->setUndoRedoEnabled(false);
  QString added;
  quiet_ = true;
  while (pendingAt_ < pending_.size() && clock.elapsed() < kFillMilliseconds) {
    const QString piece = nextPiece();
    const int position = at.position();
    at.insertText(piece);
    if (broken_) markBlocks(document()->findBlock(position), piece, fillEnd_);
    added += asShown(piece);
  }
  if (fillUndoable_)
    at.endEditBlock();
  else
    document()->setUndoRedoEnabled(undo);
  quiet_ = false;
  shown_.insert(from, added);
  fillAt_.setPosition(at.position());
  if (pendingAt_ == pending_.size()) {
    stopFilling();
  } else if (pendingAt_ > pending_.size() / 2) {
    // What went in is let go of.
    pending_.remove(0, pendingAt_);
    pending_.squeeze();
    pendingAt_ = 0;
  }
}

void TextBox::markBlocks(QTextBlock block, QStringView piece, int lastState) {
  for (const QChar c : piece) {
    if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
      block.setUserState(c == QChar::ParagraphSeparator ? kDisplayBreak : kLineEnd);
      block = block.next();
    }
  }
  block.setUserState(lastState);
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
  fillAt_ = QTextCursor();
}

void TextBox::showBreaks() {
  if (broken_) return;
  broken_ = true;
  // An undo step could bring a display break back as a line end.
  setUndoRedoEnabled(false);
}

void TextBox::reformLongBlocks() {
  // Not under the place where a text still goes in.
  if (filling()) {
    reformTimer_.start(kFillMilliseconds);
    return;
  }
  int to = reformRange_.selectionEnd();
  QTextBlock block = document()->findBlock(reformRange_.selectionStart());
  reformRange_ = QTextCursor();
  for (; block.isValid() && block.position() <= to; block = block.next()) {
    if (block.length() - 1 <= kLongBlock) continue;
    const int position = block.position();
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const QString content = plainForm(cursor.selectedText());
    const DisplayForm form = displayForm(content);
    if (form.breaks) showBreaks();
    // The caret and the selection keep their place in the text: each display
    // break before them moves them on by one.
    QTextCursor caret = textCursor();
    auto moved = [&](int at) {
      if (at < position || at > position + content.size()) return at;
      int breaks = 0;
      for (qsizetype i = 0, read = 0; i < form.text.size() && read < at - position; ++i)
        form.text.at(i) == QChar::ParagraphSeparator ? ++breaks : ++read;
      return at + breaks;
    };
    const int anchor = moved(caret.anchor());
    const int caretAt = moved(caret.position());
    const int lastState = block.userState();
    quiet_ = true;
    // Part of the edit that made the block long: one step to undo or redo.
    cursor.joinPreviousEditBlock();
    cursor.insertText(form.text);
    cursor.endEditBlock();
    quiet_ = false;
    markBlocks(document()->findBlock(position), form.text, lastState);
    shown_.replace(position, content.size(), asShown(form.text));
    caret.setPosition(anchor);
    caret.setPosition(caretAt, QTextCursor::KeepAnchor);
    setTextCursor(caret);
    const int added = int(form.text.size() - content.size());
    to += added;
    block = document()->findBlock(position + int(form.text.size()));
  }
}

void TextBox::setMaxLength(int length) {
  maxLength_ = qMax(0, length);
  while (filling()) fillMore();
  if (maxLength_ > 0 && textLength() > maxLength_) setText(text());
}

qsizetype TextBox::textLength() const {
  qsizetype length = shown_.size() + pending_.size() - pendingAt_;
  if (broken_) {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
      if (block.userState() == kDisplayBreak && block.next().isValid()) --length;
  }
  return length;
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // Undo and Redo take a paste whole, and Backspace where a text still goes
  // in takes its last character.
  if (filling() && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
                    (event->key() == Qt::Key_Backspace && !textCursor().hasSelection() &&
                     textCursor().position() == fillAt_.position())))
    while (filling()) fillMore();
  QTextCursor cursor = textCursor();
  const int before = cursor.position();
  // A delete by character or by word, from either keyboard.
  const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
  if (broken_ && !cursor.hasSelection()) {
    if (event->key() == Qt::Key_Backspace &&
        (plain || event->matches(QKeySequence::DeleteStartOfWord))) {
      while (cursor.atBlockStart() && cursor.block().previous().userState() == kDisplayBreak)
        cursor.movePosition(QTextCursor::PreviousCharacter);
    } else if (event->key() == Qt::Key_Delete &&
               (plain || event->matches(QKeySequence::DeleteEndOfWord))) {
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

QMimeData* TextBox::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(textOfSelection(textCursor()));
  return data;
}

void TextBox::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText()) return;
  QString text = inputForm(source->text());
  if (text.isEmpty()) return;
  // One text goes in at a time.
  while (filling()) fillMore();
  const QTextCursor at = textCursor();
  if (maxLength_ > 0) {
    // What fits, the selection it replaces counted as room.
    qsizetype room =
        maxLength_ - textLength() + textBetween(at.selectionStart(), at.selectionEnd()).size();
    text.truncate(wholeCharacters(text, room));
    if (text.isEmpty()) return;
  }
  // Pasted and dropped text goes in as setText puts it: lines gathered in
  // blocks, long ones cut into display lines, a large text piece by piece.
  if (hasLongLine(text)) showBreaks();
  pending_ = std::move(text);
  incoming_ = nextPiece();
  const int start = at.selectionStart();
  incomingEnd_ = qMax(kLineEnd, document()->findBlock(at.selectionEnd()).userState());
  QMimeData formed;
  formed.setText(incoming_);
  QPlainTextEdit::insertFromMimeData(&formed);
  // A drop tells its change only once it is over, after this.
  if (broken_) markBlocks(document()->findBlock(start), incoming_, incomingEnd_);
  incoming_.clear();
  fillLater(textCursor(), QTextCursor::NoMove, incomingEnd_, true);
}

void TextBox::inputMethodEvent(QInputMethodEvent* event) {
  // A committed text of more than a key goes in as a paste does.
  if (isReadOnly() || event->commitString().size() < 2) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // What the input method showed while composing goes first.
  QInputMethodEvent composed;
  QPlainTextEdit::inputMethodEvent(&composed);
  QTextCursor cursor = textCursor();
  // The characters the commit replaces lie around the caret, once the
  // selection is gone.
  if (event->replacementLength() != 0 || event->replacementStart() != 0)
    cursor.removeSelectedText();
  const qint64 end = document()->characterCount() - 1;
  const qint64 from = qBound<qint64>(0, cursor.position() + qint64(event->replacementStart()), end);
  if (!cursor.hasSelection()) {
    cursor.setPosition(int(from));
    cursor.setPosition(int(qBound<qint64>(from, from + event->replacementLength(), end)),
                       QTextCursor::KeepAnchor);
    setTextCursor(cursor);
  }
  QMimeData committed;
  committed.setText(event->commitString());
  insertFromMimeData(&committed);
  // And what it goes on composing after.
  QInputMethodEvent composing(event->preeditString(), event->attributes());
  QPlainTextEdit::inputMethodEvent(&composing);
  event->accept();
}

void TextBox::contentsChanged(int position, int charsRemoved, int charsAdded) {
  // The box's own changes keep shown_ themselves.
  if (quiet_) return;
  // A selection that took in the lines still to come took them away.
  if (pendingSelected_ && filling() && charsRemoved > 0 && fillAt_.position() >= position &&
      fillAt_.position() <= position + charsAdded)
    stopFilling();
  if (broken_ && charsAdded > 0) {
    if (incoming_.isEmpty())
      keepBreaksOnSplit(position, charsAdded);
    else
      markBlocks(document()->findBlock(position), incoming_, incomingEnd_);
  }
  const QString before = maxLength_ > 0 ? shown_ : QString();
  bool changed = mirror(position, charsRemoved, charsAdded);
  // Trimming changes the document again; that change is mirrored and told
  // as part of the insertion it trims.
  if (trimming_) return;
  if (maxLength_ > 0 && charsAdded > 0 && trimInsertion(position, charsAdded))
    changed = shown_ != before;
  if (charsAdded > 0 || charsRemoved > 0) reformLater(position, charsAdded);
  if (changed) Q_EMIT Change();
}

void TextBox::reformLater(int position, int charsAdded) {
  // Undo and Redo bring back what the edits made, blocks already cut; a
  // change now would end the steps that Redo has still to take.
  if (document()->availableRedoSteps() > 0) return;
  const QTextBlock last = document()->findBlock(position + charsAdded);
  bool found = false;
  for (QTextBlock block = document()->findBlock(position); block.isValid() && !found;
       block = block.next()) {
    found = block.length() - 1 > kLongBlock;
    if (block == last) break;
  }
  if (!found) return;
  int from = position;
  int to = qMin(position + charsAdded, document()->characterCount() - 1);
  if (!reformRange_.isNull()) {
    from = qMin(from, reformRange_.selectionStart());
    to = qMax(to, reformRange_.selectionEnd());
  } else {
    reformRange_ = QTextCursor(document());
  }
  reformRange_.setPosition(from);
  reformRange_.setPosition(to, QTextCursor::KeepAnchor);
  reformTimer_.start(0);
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
  const int excess = int(textLength()) - maxLength_;
  if (excess <= 0) return false;
  // Drop the tail of what was just inserted, so the text before it stays whole.
  const QStringView added =
      QStringView(shown_).sliced(position, qMin<qsizetype>(charsAdded, shown_.size() - position));
  const int keep = int(wholeCharacters(added, charsAdded - excess));
  QTextCursor cursor(document());
  cursor.setPosition(position + keep);
  cursor.setPosition(position + charsAdded, QTextCursor::KeepAnchor);
  trimming_ = true;
  const qsizetype before = shown_.size();
  cursor.removeSelectedText();
  // Qt tells no change made while it tells one: mirror it here then.
  if (shown_.size() == before) shown_.remove(position + keep, charsAdded - keep);
  trimming_ = false;
  return true;
}

}  // namespace orlin
