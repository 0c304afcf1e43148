#include "runtime/ListBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace orlin {

namespace {

// Draws the items of a list box. In a list in columns every item gets an
// equal share of the box's width, so that the list view lays the columns out
// side by side at fixed places. A check box is white inside, as the host's
// check boxes are, with room between one and the next, so a column of them
// reads as check boxes rather than as a grid in the list's colour. The
// current item is framed only once the user has moved into the list.
class ItemDelegate : public QStyledItemDelegate {
 public:
  explicit ItemDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize natural = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(Qt::CheckStateRole).isValid()) natural.rheight() += kCheckGap;
    if (list_->columns() == 0) return natural;
    return {qMax(1, list_->viewport()->width() / list_->columns()), natural.height()};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    if (!list_->movedInto()) item.state &= ~QStyle::State_HasFocus;
    if (index.data(Qt::CheckStateRole).isValid())
      item.palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    QStyledItemDelegate::paint(painter, item, index);
  }

 private:
  // Room between one check box and the next, in pixels.
  static constexpr int kCheckGap = 2;
  ListBox* list_;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) { setItemDelegate(new ItemDelegate(this)); }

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
}

void ListBox::focusInEvent(QFocusEvent* event) {
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
      event->reason() == Qt::ShortcutFocusReason)
    movedInto_ = true;
  QListWidget::focusInEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  movedInto_ = true;
  const int before = listIndex();
  QListWidget::mousePressEvent(event);
  const int after = listIndex();
  if (after != -1 && (after != before || itemAt(event->position().toPoint()) == currentItem()))
    Q_EMIT Click();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  movedInto_ = true;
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
