/*
 * Fills a combo box with the mounted drives a user works with, and keeps the drive holding a given
 * path selected. On Linux the list comes from the kernel's mount table: isUserVolume filters it,
 * kMostDrives caps it, and each volume's label is asked on its own thread against one shared
 * deadline. On Windows it comes from QDir::drives. rootOf finds the drive holding a path as the
 * longest mount folder that contains it. Change is emitted only when the user picks an entry.
 */
#include "runtime/DriveList.h"

#include <mntent.h>

#include <algorithm>
#include <vector>

#include <QDir>
#include <QStorageInfo>

#include "runtime/OffThread.h"

namespace orlin {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  fill();
  // Selects the drive of the working folder, adding it to the list when fill() did not list it.
  setDrive(QDir::currentPath());
  // activated fires only on the user's pick, so selections made through setDrive emit no Change.
  connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT Change(); });
}

void DriveList::fill() {
  clear();
  for (const Drive& drive : drives()) addItem(drive.name, drive.root);
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::setDrive(const QString& path) {
  const QString root = rootOf(path);
  // An empty root (no mount holds the path) leaves the index at -1, so the box shows no selection.
  int index = findData(root);
  if (index < 0 && !root.isEmpty()) {
    // A drive that was mounted after the list was filled.
    addItem(QDir::toNativeSeparators(root), root);
    index = count() - 1;
  }
  // Keeps currentIndexChanged and its kin quiet while the program itself selects.
  QSignalBlocker quiet(this);
  setCurrentIndex(index);
}

bool DriveList::isUserVolume(const QByteArray& fileSystemType, const QString& root,
                             const QString& homeRoot) {
  static const QList<QByteArray> pseudo = {
      "proc",      "sysfs",      "devtmpfs", "devpts",      "tmpfs",          "cgroup",  "cgroup2",
      "pstore",    "securityfs", "debugfs",  "tracefs",     "configfs",       "fusectl", "mqueue",
      "hugetlbfs", "bpf",        "autofs",   "binfmt_misc", "rpc_pipefs",     "nsfs",    "efivarfs",
      "ramfs",     "squashfs",   "overlay",  "fuse.portal", "fuse.gvfsd-fuse"};
  // Checked before the pseudo list, so the system and home drives count even on a file system such
  // as tmpfs or overlay.
  if (root == QStringLiteral("/") || root == homeRoot) return true;
  if (pseudo.contains(fileSystemType)) return false;
  static const QStringList mediaFolders = {QStringLiteral("/media/"), QStringLiteral("/run/media/"),
                                           QStringLiteral("/mnt/")};
  for (const QString& folder : mediaFolders)
    if (root.startsWith(folder)) return true;
  return false;
}

namespace {

struct Mount {
  QString root;
  QByteArray type;
};

// The mount table as the kernel keeps it: reading it asks no drive.
QList<Mount> mounts() {
  QList<Mount> found;
  // The "e" mode opens the table close-on-exec, a glibc extension.
  FILE* const table = ::setmntent("/proc/self/mounts", "re");
  if (!table) return found;
  while (const mntent* entry = ::getmntent(table))
    found.append({QFile::decodeName(entry->mnt_dir), QByteArray(entry->mnt_type)});
  ::endmntent(table);
  return found;
}

bool holds(const QString& root, const QString& path) {
  // Whole folders only: root "/mnt/usb" holds "/mnt/usb/a" but not "/mnt/usbstick". When path is
  // shorter than root, startsWith fails first, so at() stays in range.
  return path == root || root == QStringLiteral("/") ||
         (path.startsWith(root) && path.at(root.size()) == QLatin1Char('/'));
}

QString rootIn(const QList<Mount>& table, const QString& path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  QString root;
  for (const Mount& mount : table)
    if (mount.root.size() > root.size() && holds(mount.root, clean)) root = mount.root;
  return root;
}

// A list of more drives than anybody picks from is cut here, so that a host
// with thousands of mounts opens its windows as fast as any other.
constexpr qsizetype kMostDrives = 64;

}  // namespace

QString DriveList::rootOf(const QString& path) {
#ifdef Q_OS_WIN
  return QStorageInfo(path).rootPath();
#else
  return rootIn(mounts(), path);
#endif
}

QList<DriveList::Drive> DriveList::drives() {
#ifdef Q_OS_WIN
  QList<Drive> found;
  for (const QFileInfo& root : QDir::drives())
    found.append({QDir::toNativeSeparators(root.absolutePath()).toLower(), root.absolutePath()});
  return found;
#else
  const QList<Mount> table = mounts();
  const QString homeRoot = rootIn(table, QDir::homePath());
  // A drive's label, or nothing when it is no drive after all (its folder
  // gone meanwhile). Each drive is asked at once on a thread of its own; all
  // get the same while to answer.
  using Label = std::optional<QString>;
  struct Question {
    QString root;
    Asked<Label> label;
  };
  const auto askLabel = [](const QString& root) -> Label {
    const QStorageInfo volume(root);
    if (!volume.isValid()) return std::nullopt;
    return volume.name();
  };
  std::vector<Question> asked;
  for (const Mount& mount : table) {
    // Mounts past the first kMostDrives asked drives are not listed.
    if (asked.size() == kMostDrives) break;
    // Skips file systems that are no user volume, and a folder already asked, as when something is
    // mounted over it again.
    if (!isUserVolume(mount.type, mount.root, homeRoot) ||
        std::any_of(asked.cbegin(), asked.cend(),
                    [&mount](const Question& drive) { return drive.root == mount.root; }))
      continue;
    asked.push_back(
        {mount.root, Asked<Label>(QStringLiteral("drive:") + mount.root,
                                  [root = mount.root, askLabel] { return askLabel(root); })});
  }
  // The waits overlap rather than add up: each drive still running at the deadline is given up at
  // once.
  const auto deadline = std::chrono::steady_clock::now() + kDriveAnswerTime;
  QList<Drive> found;
  for (const auto& [root, label] : asked) {
    const std::optional<Label> answer = label.answerBy(deadline);
    // An answer without a label means the folder is no valid volume any more, so it is left out;
    // no answer by the deadline keeps the drive, marked as not answering.
    if (answer && !*answer) continue;
    const bool answering = answer.has_value();
    QString name = answering ? **answer : QString();
    if (root == QStringLiteral("/"))
      name = tr("System");
    else if (root == homeRoot)
      name = tr("Home");
    else if (name.isEmpty())
      name = QDir(root).dirName();
    const Drive drive{answering ? QStringLiteral("%1 (%2)").arg(name, root)
                                : tr("%1 (%2, not answering)").arg(name, root),
                      root, answering};
    // The root drive always heads the list, wherever it stands in the mount table.
    if (root == QStringLiteral("/"))
      found.prepend(drive);
    else
      found.append(drive);
  }
  // Puts a System entry for "/" first even when the cap cut the root off or its label answer
  // dropped it.
  if (found.isEmpty() || found.first().root != QStringLiteral("/"))
    found.prepend({tr("System") + QStringLiteral(" (/)"), QStringLiteral("/")});
  return found;
#endif
}

}  // namespace orlin
