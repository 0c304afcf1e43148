#include "runtime/FolderList.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QKeyEvent>
#include <QSet>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/DriveList.h"
#include "runtime/Host.h"
#include "runtime/OffThread.h"
#include "runtime/RegularFile.h"

namespace orlin {

namespace {
constexpr int kFolderRole = Qt::UserRole;

// Folders made for the list at a time: a folder of hundreds of thousands of
// folders fills the list in steps between which the window answers.
constexpr qsizetype kFillStep = 2000;

// How long the links of a folder are followed before those that have not
// answered (a link to a dead share) are listed as not answering.
constexpr auto kLinkAnswerTime = kFolderAnswerTime / 2;
// Threads that follow a folder's links at once: a dead link holds one.
constexpr int kLinkFollowers = 8;

using Listing = std::optional<FolderList::Folders>;

// The links being followed, by their paths, in all lists: a link to a dead
// share holds one thread however often its folder is read.
std::mutex& followingLock() {
  static auto* const lock = new std::mutex;
  return *lock;
}
QSet<QByteArray>& following() {
  static auto* const paths = new QSet<QByteArray>;
  return *paths;
}

// A folder's links, followed on threads of their own.
struct Links {
  enum State : char { Untried, Trying, Folder, Other, Held };
  FileDescriptor folder;
  QByteArray path;  // the folder's
  QByteArrayList names;
  std::mutex lock;
  std::condition_variable settled;
  std::vector<State> states;  // guarded by lock, by names' index
  qsizetype next = 0;         // guarded by lock
  qsizetype left = 0;         // guarded by lock: links not yet settled

  void follow() {
    for (;;) {
      qsizetype index;
      {
        const std::lock_guard guard(lock);
        if (next == names.size()) return;
        index = next++;
        states[size_t(index)] = Trying;
      }
      const QByteArray linkPath = path + '/' + names[index];
      bool held;
      {
        const std::lock_guard guard(followingLock());
        held = following().contains(linkPath);
        if (!held) following().insert(linkPath);
      }
      State state = Held;
      if (!held) {
        struct stat target {};
        state = ::fstatat(folder.get(), names[index].constData(), &target, 0) == 0 &&
                        S_ISDIR(target.st_mode)
                    ? Folder
                    : Other;
        const std::lock_guard guard(followingLock());
        following().remove(linkPath);
      }
      {
        const std::lock_guard guard(lock);
        states[size_t(index)] = state;
        --left;
      }
      settled.notify_all();
    }
  }
};

// The folders in `folder`, sorted as a person looks for them; nothing when
// the folder cannot be opened. Links to folders count, and a link that does
// not answer in a while is listed as not answering, the others as they are.
Listing read(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  FileDescriptor opened(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.isOpen() || ::access(path.constData(), R_OK | X_OK) != 0) return std::nullopt;
  QByteArrayList folders;
  const auto links = std::make_shared<Links>();
  DIR* const listing = ::fdopendir(::dup(opened.get()));
  if (!listing) return std::nullopt;
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat info {};
      if (::fstatat(opened.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
    }
    if (type == DT_DIR)
      folders.append(name);
    else if (type == DT_LNK)
      links->names.append(name);
  }
  ::closedir(listing);

  FolderList::Folders found;
  found.reserve(folders.size());
  for (const QByteArray& name : std::as_const(folders)) found.append({QFile::decodeName(name)});
  if (!links->names.isEmpty()) {
    links->folder = std::move(opened);
    links->path = path;
    links->states.assign(size_t(links->names.size()), Links::Untried);
    links->left = links->names.size();
    for (int i = 0; i < kLinkFollowers && i < links->names.size(); ++i) {
      try {
        std::thread([links] { links->follow(); }).detach();
      } catch (const std::system_error&) {
        break;  // the links not followed are listed as not answering
      }
    }
    std::unique_lock guard(links->lock);
    links->settled.wait_for(guard, kLinkAnswerTime, [&] { return links->left == 0; });
    for (qsizetype i = 0; i < links->names.size(); ++i) {
      const Links::State state = links->states[size_t(i)];
      if (state == Links::Other) continue;
      found.append({QFile::decodeName(links->names[i]), state == Links::Folder});
    }
  }
  // Sorted by the names' case folded once each: folding in each comparison
  // costs seconds for hundreds of thousands of folders.
  std::vector<std::pair<QString, qsizetype>> order;
  order.reserve(size_t(found.size()));
  for (qsizetype i = 0; i < found.size(); ++i) order.emplace_back(found[i].name.toCaseFolded(), i);
  std::sort(order.begin(), order.end(), [&found](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : found[a.second].name < found[b.second].name;
  });
  FolderList::Folders sorted;
  sorted.reserve(found.size());
  for (const auto& [folded, index] : order) sorted.append(std::move(found[index]));
  return sorted;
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
  connect(&filling_, &QTimer::timeout, this, &FolderList::fillStep);
  // Empty when the program's folder was removed: the list then opens none.
  path_ = QDir::currentPath();
  if (!path_.isEmpty()) lastOnDrive_.insert(DriveList::rootOf(path_), path_);
  fill(path_.isEmpty() ? Folders() : ask(path_).value_or(std::nullopt).value_or(Folders()));
}

FolderList::~FolderList() { qDeleteAll(made_); }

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

void FolderList::fill(const Folders& inside) {
  filling_.stop();
  clear();
  pending_.clear();
  qDeleteAll(made_);
  made_.clear();
  opened_ = nullptr;
  if (path_.isEmpty()) return;
  const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);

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
    item->setExpanded(true);
    parent = item;
  }
  setCurrentItem(parent);
  opened_ = parent;
  pending_ = inside;
  filled_ = 0;
  fillStep();
  scrollToOpened();
}

void FolderList::fillStep() {
  if (!opened_) return;
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const qsizetype end = qMin(pending_.size(), filled_ + kFillStep);
  const QString prefix = path_.endsWith(QLatin1Char('/')) ? path_ : path_ + QLatin1Char('/');
  made_.reserve(pending_.size() - filled_);
  for (; filled_ < end; ++filled_) {
    const Folder& inner = pending_.at(filled_);
    auto* item = new QTreeWidgetItem(
        {inner.answering ? inner.name : tr("%1 (not answering)").arg(inner.name)});
    item->setIcon(0, closed);
    item->setData(0, kFolderRole, prefix + inner.name);
    made_.append(item);
  }
  // The first step shows at once; the rest go in together, as the list lays
  // itself out again whole for each insertion.
  if (opened_->childCount() == 0 || filled_ == pending_.size()) {
    opened_->addChildren(made_);
    made_.clear();
  }
  if (filled_ < pending_.size()) {
    filling_.start(0);
  } else {
    filling_.stop();
    pending_.clear();
  }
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
