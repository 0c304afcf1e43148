#include "runtime/ListBox.h"

#include <QMouseEvent>

namespace orlin {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

int ListBox::listIndex() const {
  return currentItem() && currentItem()->isSelected() ? currentRow() : -1;
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  const int before = listIndex();
  QListWidget::mousePressEvent(event);
  const int after = listIndex();
  if (after != -1 && (after != before || itemAt(event->position().toPoint()) == currentItem()))
    Q_EMIT Click();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  const int before = listIndex();
  QListWidget::keyPressEvent(event);
  if (listIndex() != -1 && listIndex() != before) Q_EMIT Click();
}

}  // namespace orlin
