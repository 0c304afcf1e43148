#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

namespace orlin {

// The suite's multi-line text box.
//
// The Tab key moves the focus on, as from every other control; in a box that
// is its window's only control the focus has nowhere to go, and the key
// types a tab.
//
// Debian 12's Qt 6.4 crashes inside QWidgetTextControl when text is pasted
// while no program owns the X clipboard; this box ignores missing or empty
// clipboard data instead. A maximum length keeps the first maxLength
// characters: typing or pasting past it drops what does not fit, never what
// is already there, nor half of a surrogate pair.
//
// Qt takes a few microseconds for every line it puts into a box, so a large
// text (given to setText, pasted or dropped) goes in a piece at a time: its
// first screen at once and the rest of its lines from the event loop, the
// window answering in between. text() is the whole text all along: the lines
// still to come belong where the text went in, before anything typed there
// meanwhile; a selection over that place takes them in, so that Select All
// copies or replaces all of the text, and Undo or Redo waits for them.
//
// Qt lays a line out whole, and again after every edit in it, and paints all
// of it wherever a part shows: a document that is one line of megabytes takes
// seconds per key, and a word longer than a line in time that grows with the
// square of its length. Qt also keeps a few hundred bytes for every block of a
// document, so that megabytes of short lines cost gigabytes. A box therefore
// holds its text in blocks of at most a thousand characters, whichever way the
// text came in (setText, paste, drop, an input method, typing, lines joined by
// deleting the line ends between them): short lines share a block, a line
// separator between them, and each longer line shows as several display lines.
// The breaks between display lines are no part of the text: text() and a copy
// or drag of a selection leave them out, Backspace and Delete next to one (by
// character or by word, from either keyboard) act on the text beyond it, and
// the box keeps no undo steps while it shows any, since undoing an edit would
// bring a break back as a line end.
class TextBox : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

 public:
  explicit TextBox(QWidget* parent = nullptr);

  int maxLength() const { return maxLength_; }
  // 0 means no limit.
  void setMaxLength(int length);
  QString text() const;
  void setText(const QString& text);
  // Whether lines of a large text are still on their way into the box.
  bool filling() const { return fillTimer_.isActive(); }

 Q_SIGNALS:
  // The text differs from what it was (typed, deleted, pasted or set); a
  // change of format alone is none.
  void Change();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void contentsChanged(int position, int charsRemoved, int charsAdded);
  // Brings shown_ up to date with one change of the document; true when its
  // text differs afterwards.
  bool mirror(int position, int charsRemoved, int charsAdded);
  // Drops the part of an insertion past maxLength; true when it dropped any.
  bool trimInsertion(int position, int charsAdded);
  // The number of characters of the text (display breaks are none).
  qsizetype textLength() const;
  // The text between two places around the place where the lines still to
  // come go in, with those lines.
  QString withPending(int from, int to) const;
  // The text of a selection, with the lines still to come that it takes in.
  QString textOfSelection(const QTextCursor& cursor) const;
  // Puts further pieces of the pending text in, for a few milliseconds.
  void fillMore();
  // The rest of the pending text goes in at `at` (moved as `move` says) from
  // the event loop; the block it ends in ends as `endState` says.
  void fillLater(QTextCursor at, QTextCursor::MoveOperation move, int endState, bool undoable);
  // The pending text's next piece in display form, ending in a block end
  // unless it is the last.
  QString nextPiece();
  // The text between two places of the document, display breaks left out.
  QString textBetween(int from, int to) const;
  // Marks the blocks of a piece of text in display form, from `block` on, as
  // ending in a line end or a display break; the block the piece ends in
  // ends as `lastState` says.
  void markBlocks(QTextBlock block, QStringView piece, int lastState);
  // From now on the document holds display breaks.
  void showBreaks();
  // Cuts blocks that an edit made too long, from the event loop.
  void reformLater(int position, int charsAdded);
  void reformLongBlocks();
  // Qt gives a split block's state to its first part; the part after the
  // last new line end is the one that ends where the block ended.
  void keepBreaksOnSplit(int position, int charsAdded);
  void stopFilling();

  int maxLength_ = 0;
  // Set while the box itself changes the document, so that the change is
  // mirrored but not reported.
  bool quiet_ = false;
  bool trimming_ = false;
  // The document's plain text, kept in step with its changes so that
  // neither reading the text nor telling a real change costs a full copy.
  QString shown_;
  // Whether the document holds display breaks.
  bool broken_ = false;
  // A large text on its way in, how much of it is in the document, and
  // where the rest goes: the place, how the block there ends, and whether
  // the rest is part of the user's last undo step (a paste) or of none.
  QString pending_;
  qsizetype pendingAt_ = 0;
  QTextCursor fillAt_;
  int fillEnd_ = -1;
  bool fillUndoable_ = false;
  QTimer fillTimer_;
  // Whether the selection takes in the lines still to come.
  bool pendingSelected_ = false;
  // A piece of pasted or dropped text in display form while it goes in, and
  // how the block it ends in is to end.
  QString incoming_;
  int incomingEnd_ = -1;
  // Where blocks made too long by edits lie, to be cut again
  QTimer reformTimer_;
  // (a cursor, so that it keeps its place through the edits made meanwhile).
  QTextCursor reformRange_;
};

}  // namespace orlin
