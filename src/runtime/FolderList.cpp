#include "runtime/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStorageInfo>
#include <QStyle>

#include "runtime/Host.h"

namespace orlin {

namespace {
constexpr int kFolderRole = Qt::UserRole;

bool readable(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isReadable() && info.isExecutable();
}
}  // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setUniformRowHeights(true);
  setIndentation(12);
  connect(this, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { open(item); });
  path_ = QDir::currentPath();
  lastOnDrive_.insert(QStorageInfo(path_).rootPath(), path_);
  fill();
}

QString FolderList::path() const { return QDir::toNativeSeparators(path_); }

Result<> FolderList::setPath(const QString& folder) {
  const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
  // Gone (since the list was filled, perhaps), or closed to this user.
  if (!readable(wanted))
    return Failure{
        QStringLiteral("The folder %1 cannot be opened.").arg(QDir::toNativeSeparators(folder))};
  lastOnDrive_.insert(QStorageInfo(wanted).rootPath(), wanted);
  const bool changed = wanted != path_;
  path_ = wanted;
  fill();
  if (changed) Q_EMIT Change();
  return {};
}

Result<> FolderList::openDrive(const QString& root) {
  const QString last = lastOnDrive_.value(root);
  if (!last.isEmpty() && readable(last)) return setPath(last);
  return setPath(root);
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    open(currentItem());
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void FolderList::open(QTreeWidgetItem* item) {
  if (const Result<> opened = setPath(item->data(0, kFolderRole).toString()); !opened)
    msgBox(opened.error(), MessageIcon::Error);
}

void FolderList::fill() {
  clear();
  const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The folders from the top of the file system down to the opened one.
  QStringList chain;
  for (QDir dir(path_);;) {
    chain.prepend(dir.absolutePath());
    if (!dir.cdUp()) break;
  }
  QTreeWidgetItem* parent = nullptr;
  for (const QString& folder : chain) {
    const QString name =
        QDir(folder).isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
    auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(this, {name});
    item->setIcon(0, opened);
    item->setData(0, kFolderRole, folder);
    parent = item;
  }
  const QDir here(path_);
  for (const QFileInfo& inner :
       here.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QTreeWidgetItem(parent, {inner.fileName()});
    item->setIcon(0, closed);
    item->setData(0, kFolderRole, inner.absoluteFilePath());
  }
  expandAll();
  setCurrentItem(parent);
  scrollToOpened();
}

void FolderList::showEvent(QShowEvent* event) {
  QTreeWidget::showEvent(event);
  // Before the list was first shown it had no height to scroll in.
  scrollToOpened();
}

void FolderList::scrollToOpened() {
  // Centred, the folders above the opened one show with those inside it.
  if (currentItem()) scrollToItem(currentItem(), QAbstractItemView::PositionAtCenter);
}

}  // namespace orlin
