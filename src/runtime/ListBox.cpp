#include "runtime/ListBox.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace orlin {

namespace {

// Gives every item of a list in columns an equal share of the box's width,
// so that the list view lays the columns out side by side at fixed places.
class ColumnDelegate : public QStyledItemDelegate {
 public:
  explicit ColumnDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    if (list_->columns() == 0) return natural;
    return {qMax(1, list_->viewport()->width() / list_->columns()), natural.height()};
  }

 private:
  ListBox* list_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

int ListBox::listIndex() const {
  return currentItem() && currentItem()->isSelected() ? currentRow() : -1;
}

void ListBox::setColumns(int columns) {
  columns_ = qMax(0, columns);
  const bool inColumns = columns_ > 0;
  setFlow(inColumns ? QListView::TopToBottom : QListView::LeftToRight);
  setWrapping(inColumns);
  setResizeMode(inColumns ? QListView::Adjust : QListView::Fixed);
  setVerticalScrollBarPolicy(inColumns ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  if (inColumns && !dynamic_cast<ColumnDelegate*>(itemDelegate()))
    setItemDelegate(new ColumnDelegate(this));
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

QMimeData* ListBox::mimeData(const QList<QListWidgetItem*>& items) const {
  QMimeData* data = QListWidget::mimeData(items);
  if (!data) return data;
  QStringList texts;
  for (const QListWidgetItem* item : items) texts.append(item->text());
  data->setText(texts.join(QLatin1Char('\n')));
  return data;
}

}  // namespace orlin
