#include "runtime/DriveList.h"

#include <QDir>
#include <QStorageInfo>

namespace orlin {

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  fill();
  setDrive(QDir::currentPath());
  connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT Change(); });
}

void DriveList::fill() {
  clear();
  for (const Drive& drive : drives()) addItem(drive.name, drive.root);
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::setDrive(const QString& path) {
  const QString root = QStorageInfo(path).rootPath();
  int index = findData(root);
  if (index < 0 && !root.isEmpty()) {
    // A drive that was mounted after the list was filled.
    addItem(QDir::toNativeSeparators(root), root);
    index = count() - 1;
  }
  QSignalBlocker quiet(this);
  setCurrentIndex(index);
}

bool DriveList::isUserVolume(const QByteArray& fileSystemType, const QString& root,
                             const QString& homeRoot) {
  static const QList<QByteArray> pseudo = {
      "proc",    "sysfs",      "devtmpfs", "devpts",    "tmpfs",     "cgroup",  "cgroup2",
      "pstore",  "securityfs", "debugfs",  "tracefs",   "configfs",  "fusectl", "mqueue",
      "hugetlbfs", "bpf",      "autofs",   "binfmt_misc", "rpc_pipefs", "nsfs", "efivarfs",
      "ramfs",   "squashfs",   "overlay",  "fuse.portal", "fuse.gvfsd-fuse"};
  if (root == QStringLiteral("/") || root == homeRoot) return true;
  if (pseudo.contains(fileSystemType)) return false;
  static const QStringList mediaFolders = {QStringLiteral("/media/"), QStringLiteral("/run/media/"),
                                           QStringLiteral("/mnt/")};
  for (const QString& folder : mediaFolders)
    if (root.startsWith(folder)) return true;
  return false;
}

QList<DriveList::Drive> DriveList::drives() {
#ifdef Q_OS_WIN
  QList<Drive> found;
  for (const QFileInfo& root : QDir::drives())
    found.append({QDir::toNativeSeparators(root.absolutePath()).toLower(), root.absolutePath()});
  return found;
#else
  const QString homeRoot = QStorageInfo(QDir::homePath()).rootPath();
  QList<Drive> found;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !isUserVolume(volume.fileSystemType(), volume.rootPath(), homeRoot))
      continue;
    const QString root = volume.rootPath();
    QString name = volume.name();
    if (root == QStringLiteral("/")) name = tr("System");
    else if (root == homeRoot) name = tr("Home");
    else if (name.isEmpty()) name = QDir(root).dirName();
    const Drive drive{QStringLiteral("%1 (%2)").arg(name, root), root};
    if (root == QStringLiteral("/")) found.prepend(drive);
    else found.append(drive);
  }
  if (found.isEmpty() || found.first().root != QStringLiteral("/"))
    found.prepend({tr("System") + QStringLiteral(" (/)"), QStringLiteral("/")});
  return found;
#endif
}

}  // namespace orlin
