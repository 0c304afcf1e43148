#pragma once

#include <QListWidget>

namespace orlin {

// A list box of the designs: Click comes when the user picks an item with the
// mouse or the keys, and with every further mouse click on the item already
// picked. Changes the program makes to the list raise no Click.
class ListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit ListBox(QWidget* parent = nullptr);

  // The picked item's index, -1 when none is picked.
  int listIndex() const;

 Q_SIGNALS:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace orlin
