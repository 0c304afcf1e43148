#include "runtime/FolderList.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QShowEvent>
#include <QStyle>

#include "runtime/DriveList.h"
#include "runtime/Host.h"
#include "runtime/OffThread.h"

namespace orlin {

namespace {
constexpr int kFolderRole = Qt::UserRole;

using Listing = std::optional<QFileInfoList>;

Listing read(const QString& folder) {
  const QFileInfo info(folder);
  if (!info.isDir() || !info.isReadable() || !info.isExecutable()) return std::nullopt;
  return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                    QDir::Name | QDir::IgnoreCase);
}

// The folder's listing, unless it does not answer in time (a dead network
// share): then the list says so rather than wait.
std::optional<Listing> ask(const QString& folder) {
  return Asked<Listing>(QStringLiteral("folder:") + folder, [folder] { return read(folder); })
      .answerBy(std::chrono::steady_clock::now() + kFolderAnswerTime);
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
  lastOnDrive_.insert(DriveList::rootOf(path_), path_);
  fill(ask(path_).value_or(std::nullopt).value_or(QFileInfoList()));
}

QString FolderList::path() const { return QDir::toNativeSeparators(path_); }

Result<> FolderList::setPath(const QString& folder) {
  return show(folder, ask(QDir::cleanPath(QDir(folder).absolutePath())));
}

Result<> FolderList::show(const QString& folder, const Answer& answer) {
  const QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
  if (!answer)
    return Failure{QStringLiteral("The folder %1 does not answer; try again in a while.")
                       .arg(QDir::toNativeSeparators(folder))};
  // Gone (since the list was filled, perhaps), or closed to this user.
  if (!*answer)
    return Failure{
        QStringLiteral("The folder %1 cannot be opened.").arg(QDir::toNativeSeparators(folder))};
  lastOnDrive_.insert(DriveList::rootOf(wanted), wanted);
  const bool changed = wanted != path_;
  path_ = wanted;
  fill(**answer);
  if (changed) Q_EMIT Change();
  return {};
}

Result<> FolderList::openDrive(const QString& root) {
  const QString last = lastOnDrive_.value(root);
  if (last.isEmpty() || last == root) return setPath(root);
  // The drive's root is tried when the folder last opened there is gone,
  // not when the drive does not answer: asking it again would only wait
  // twice as long.
  const Answer answer = ask(last);
  if (!answer || *answer) return show(last, answer);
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

void FolderList::fill(const QFileInfoList& inside) {
  clear();
  const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The folders from the top of the file system down to the opened one, by
  // their names alone: looking at them could wait on a dead share.
  QStringList chain{QStringLiteral("/")};
  for (const QString& part : path_.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    chain.append(chain.size() == 1 ? QLatin1Char('/') + part
                                   : chain.last() + QLatin1Char('/') + part);
  QTreeWidgetItem* parent = nullptr;
  for (const QString& folder : chain) {
    const QString name = folder == QStringLiteral("/") ? QDir::toNativeSeparators(folder)
                                                       : folder.mid(folder.lastIndexOf('/') + 1);
    auto* item = parent ? new QTreeWidgetItem(parent, {name}) : new QTreeWidgetItem(this, {name});
    item->setIcon(0, opened);
    item->setData(0, kFolderRole, folder);
    parent = item;
  }
  for (const QFileInfo& inner : inside) {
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
