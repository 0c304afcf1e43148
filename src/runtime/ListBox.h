#pragma once

#include <QListWidget>

namespace orlin {

// A list box of the designs: Click comes when the user picks an item with the
// mouse or the keys, and with every further mouse click on the item already
// picked. Changes the program makes to the list raise no Click.
//
// With `columns` set, the items stand in that many columns of equal width
// across the box, filling each column from the top before the next one; the
// list then scrolls sideways. Items dragged out of a list carry their texts
// as plain text, one line per item.
//
// The current item shows its frame only once the user has moved into the
// list (with the Tab key, its access key, a key or the mouse): a window that
// opens with the list focused shows no item as if picked.
class ListBox : public QListWidget {
  Q_OBJECT
  Q_PROPERTY(int columns READ columns WRITE setColumns)

 public:
  explicit ListBox(QWidget* parent = nullptr);

  // The picked item's index, -1 when none is picked.
  int listIndex() const;

  int columns() const { return columns_; }
  void setColumns(int columns);

  // Whether the user has moved into the list since it was made.
  bool movedInto() const { return movedInto_; }

 Q_SIGNALS:
  void Click();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

 private:
  int columns_ = 0;
  bool movedInto_ = false;
};

}  // namespace orlin
