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
class ListBox : public QListWidget {
  Q_OBJECT
  Q_PROPERTY(int columns READ columns WRITE setColumns)

 public:
  explicit ListBox(QWidget* parent = nullptr);

  // The picked item's index, -1 when none is picked.
  int listIndex() const;

  int columns() const { return columns_; }
  void setColumns(int columns);

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

 private:
  int columns_ = 0;
};

}  // namespace orlin
