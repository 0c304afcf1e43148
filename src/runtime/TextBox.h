#pragma once

#include <QPlainTextEdit>

namespace orlin {

// The suite's multi-line text box.
//
// Debian 12's Qt 6.4 crashes inside QWidgetTextControl when text is pasted
// while no program owns the X clipboard; this box ignores missing or empty
// clipboard data instead. A maximum length keeps the first maxLength
// characters: typing or pasting past it drops what does not fit, never what
// is already there.
//
// Qt lays out a word longer than a line in time that grows with the square
// of its length (a pasted 100,000-character line takes many seconds), so a
// box whose text holds such a word breaks its lines anywhere instead of at
// word boundaries until the word is gone.
class TextBox : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)

 public:
  explicit TextBox(QWidget* parent = nullptr);

  int maxLength() const { return maxLength_; }
  // 0 means no limit.
  void setMaxLength(int length);
  QString text() const { return toPlainText(); }
  void setText(const QString& text);

 Q_SIGNALS:
  // The text differs from what it was (typed, deleted, pasted or set); a
  // change of format alone is none.
  void Change();

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  void trimInsertion(int position, int charsRemoved, int charsAdded);
  // Breaks lines anywhere while `text` holds a very long word; called before
  // the text goes in, since Qt lays it out at once.
  void wrapFor(const QString& text);

  int maxLength_ = 0;
  bool trimming_ = false;
  QString lastText_;
};

}  // namespace orlin
