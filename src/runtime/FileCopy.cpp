#include "runtime/FileCopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "runtime/RegularFile.h"

namespace orlin {

namespace {

// Bytes moved per step: large enough for full speed, small enough that a stop
// takes effect at once and progress moves smoothly.
constexpr qint64 kChunk = qint64(4) << 20;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Writes all of buffer[0, size) unless an error comes first.
bool writeAll(int fd, const char* buffer, qint64 size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, buffer, size_t(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    buffer += written;
    size -= written;
  }
  return true;
}

// The folder part and the last part of a path, as bytes.
std::pair<QByteArray, QByteArray> split(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return {QByteArrayLiteral("."), path};
  return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// A name that is not valid UTF-8 reaches the window with its bad bytes
// replaced, so the path given no longer names the file. When exactly one
// entry of the folder reads as that name, it is the file the user chose.
QByteArray undecodableEntry(const QByteArray& folder, const QByteArray& shown) {
  DIR* const listing = ::opendir(folder.constData());
  if (!listing) return {};
  QByteArray found;
  int matches = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const QByteArray name(entry->d_name);
    if (name != shown && QFile::encodeName(QFile::decodeName(name)) == shown) {
      found = name;
      ++matches;
    }
  }
  ::closedir(listing);
  return matches == 1 ? found : QByteArray();
}

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Whether `fd` is a file of one of the kernel's own file systems, whose
// sizes say nothing of what reads.
bool isKernelFile(int fd) {
  struct statfs system {};
  if (::fstatfs(fd, &system) != 0) return false;
  switch (system.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case EFIVARFS_MAGIC:
      return true;
    default:
      return false;
  }
}

// The bytes this user may still write to the file system of `fd`, or -1
// where it does not tell (it reports no size, as some network shares).
qint64 freeRoom(int fd) {
  struct statvfs room {};
  if (::fstatvfs(fd, &room) != 0 || room.f_blocks == 0) return -1;
  return qint64(room.f_bavail) * qint64(room.f_frsize);
}

// The free room a copy of no known size leaves on the file system of `fd`:
// a twentieth of the drive, and two steps of the copy at least, so that
// the system and its other programs go on writing.
qint64 roomToSpare(int fd) {
  struct statvfs room {};
  if (::fstatvfs(fd, &room) != 0) return 0;
  return qMax(2 * kChunk, qint64(room.f_blocks) * qint64(room.f_frsize) / 20);
}

// A folder that was removed while a descriptor still holds it has no links.
bool folderGone(int folder) {
  struct stat info {};
  return ::fstat(folder, &info) != 0 || info.st_nlink == 0;
}

// Where a file system has no unnamed files, the bytes go to a hidden named
// one beside the target: ".NAME.NONCE-TAG.part". NAME is the start of the
// target's name, cut at a character so that the name stays valid UTF-8 (a
// stick refuses any other). TAG is a keyed hash of the rest, with a key only
// this user can read: a partial file that a killed copy left is told from
// anything else of a similar name (a browser's download, a user's file, a
// name somebody worked out to have it removed), and only such a file is
// ever removed by a later copy.
QByteArray leftOnCharacter(const QByteArray& name, qsizetype bytes) {
  if (name.size() <= bytes) return name;
  // Back to the first byte of the character cut, past UTF-8's continuation
  // bytes (10xxxxxx).
  while (bytes > 0 && (uchar(name[bytes]) & 0xC0) == 0x80) --bytes;
  return name.left(bytes);
}

constexpr qsizetype kKeySize = 32;

// The user's key for partial names, made at its first use: the user's own
// plain file of one link, which nobody else may read. Nothing when it cannot
// be had; no partial file is then ever taken for the suite's.
QByteArray partialKey(const QByteArray& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    const RegularFile key = openRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (key.status == RegularFile::Opened) {
      if (key.info.st_uid != ::geteuid() || (key.info.st_mode & 077) != 0 ||
          key.info.st_nlink != 1 || key.info.st_size != kKeySize)
        return {};
      QByteArray bytes(kKeySize, Qt::Uninitialized);
      return ::read(key.fd.get(), bytes.data(), size_t(kKeySize)) == kKeySize ? bytes
                                                                              : QByteArray();
    }
    if (key.status != RegularFile::Failed || key.error != ENOENT) return {};
    // Written whole under a name of its own, then given the key's name only
    // if no other program made the key meanwhile: nobody reads half a key.
    QDir().mkpath(QFile::decodeName(split(path).first));
    const QByteArray made =
        path + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36);
    FileDescriptor file(
        ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen()) return {};
    QByteArray bytes(kKeySize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(bytes.data()),
                                         reinterpret_cast<quint32*>(bytes.data() + kKeySize));
    const bool written = writeAll(file.get(), bytes.constData(), kKeySize) &&
                         ::fsync(file.get()) == 0 && file.close() == 0;
    const bool named = written && ::link(made.constData(), path.constData()) == 0;
    ::unlink(made.constData());
    if (named) return bytes;
    if (!written) return {};
  }
  return {};
}

QByteArray partialTag(const QByteArray& key, const QByteArray& stem) {
  return QMessageAuthenticationCode::hash(stem, key, QCryptographicHash::Sha256).toHex().left(16);
}

QByteArray newPartialName(const QByteArray& key, const QByteArray& target) {
  const QByteArray stem = '.' + leftOnCharacter(target, 100) + '.' +
                          QByteArray::number(QRandomGenerator::global()->generate64(), 36);
  return stem + '-' + (key.isEmpty() ? QByteArrayLiteral("x") : partialTag(key, stem)) + ".part";
}

bool isPartialName(const QByteArray& key, const QByteArray& name) {
  if (key.isEmpty() || !name.startsWith('.') || !name.endsWith(".part")) return false;
  const QByteArray body = name.chopped(5);
  const qsizetype dash = body.lastIndexOf('-');
  return dash > 0 && body.mid(dash + 1) == partialTag(key, body.left(dash));
}

// Removes the partial files that copies into `folder` left when their
// program was killed, on any file system (a stick's partial file stays on it
// when the stick is read elsewhere). A copy under way holds a lock on its
// partial file, which ends with its program; a file is removed only when it
// is a plain file of the suite's naming under the user's key, of one link,
// the user's own, and nobody holds that lock. Links, folders, pipes and
// devices of such a name are left alone, never opened.
void removeAbandonedPartials(int folder, const QByteArray& key, const std::atomic<bool>& stop) {
  QByteArrayList found;
  if (DIR* const listing = ::fdopendir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
    while (const dirent* entry = ::readdir(listing)) {
      // A folder of millions of files takes a while to read.
      if (stop) break;
      if (isPartialName(key, entry->d_name)) found.append(entry->d_name);
    }
    ::closedir(listing);
  }
  for (const QByteArray& name : std::as_const(found)) {
    if (stop) return;
    // Opened for writing where it may: a network share locks only files
    // open for writing.
    RegularFile partial = openRegularFile(name, O_WRONLY | O_NOFOLLOW, folder);
    if (partial.status == RegularFile::Failed && partial.error == EACCES)
      partial = openRegularFile(name, O_RDONLY | O_NOFOLLOW, folder);
    if (partial.status != RegularFile::Opened || partial.info.st_nlink != 1 ||
        partial.info.st_uid != ::geteuid() || ::flock(partial.fd.get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    struct stat named {};
    if (::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == partial.info.st_dev && named.st_ino == partial.info.st_ino)
      ::unlinkat(folder, name.constData(), 0);
  }
}

}  // namespace

// Everything the worker needs, owned jointly by the worker and the FileCopy,
// so that either may end first.
struct FileCopy::Job {
  QByteArray source;
  QByteArray folder;   // the target's folder
  QByteArray name;     // the target's own name in it
  QByteArray keyPath;  // where the user's key for partial names is kept
  std::atomic<bool> stopRequested{false};
  // Guards owner alone, and is never held while the file system is asked
  // anything: the FileCopy's end takes it, and so the window's.
  std::mutex ownerLock;
  FileCopy* owner = nullptr;  // null once the FileCopy is gone
  // Guards the named partial file while it has its name: its making, its
  // naming and its removal at the program's end. It is held while a stick
  // makes or renames the file, which a dead share may hold for good; only
  // the worker and the program's end (for a while) wait for it.
  std::timed_mutex partialLock;
  int partialFolder = -1;
  QByteArray partialName;
  bool programEnding = false;  // no partial file is made after
  // The worker's: the free room when it ran out, and the source's size.
  qint64 roomLeft = -1;
  qint64 sourceSize = -1;

  void run();
  Outcome copy(int& error);
  FileDescriptor createPartial(int folder, const QByteArray& key, mode_t mode);
  int namePartial(int folder);
  void removePartial();
  static std::mutex& runningLock();
  static std::set<Job*>& running();
  static void removePartialsAtExit();
  // Calls `report` on the owner's thread, unless the owner is gone by then.
  template <typename Report>
  void post(Report report) {
    const std::lock_guard guard(ownerLock);
    if (owner)
      QMetaObject::invokeMethod(
          owner, [owner = owner, report] { report(owner); }, Qt::QueuedConnection);
  }
};

// The copies under way in this program, whose partial files its end
// removes. Never destroyed: workers may still run while the program ends.
std::mutex& FileCopy::Job::runningLock() {
  static auto* const lock = new std::mutex;
  return *lock;
}

std::set<FileCopy::Job*>& FileCopy::Job::running() {
  static auto* const jobs = new std::set<Job*>;
  return *jobs;
}

// At the program's end (Quit in mid-copy): a worker is not waited for and
// would leave its partial file, so the file goes here. Removing it may hang on
// a dead share, or wait for a worker that the share holds while it makes the
// file; the program ends after a while in any case, and the next copy into
// that folder removes the file.
void FileCopy::Job::removePartialsAtExit() {
  const auto removed = std::make_shared<std::promise<void>>();
  std::future<void> done = removed->get_future();
  try {
    std::thread([removed] {
      const std::lock_guard guard(runningLock());
      for (Job* job : running()) job->removePartial();
      removed->set_value();
    }).detach();
  } catch (const std::system_error&) {
    return;
  }
  done.wait_for(std::chrono::seconds(2));
}

FileDescriptor FileCopy::Job::createPartial(int folder, const QByteArray& key, mode_t mode) {
  const std::lock_guard guard(partialLock);
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (programEnding || stopRequested) {
      errno = ECANCELED;
      return FileDescriptor();
    }
    const QByteArray partial = newPartialName(key, name);
    FileDescriptor file(::openat(folder, partial.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file.isOpen()) {
      // Tells a later copy that this file is in use; where the file system
      // cannot lock, a later copy cannot either, and leaves the file alone.
      ::flock(file.get(), LOCK_EX | LOCK_NB);
      partialFolder = folder;
      partialName = partial;
      return file;
    }
    if (errno != EEXIST) break;
  }
  return FileDescriptor();
}

// Gives the partial file the target's name unless a file of that name
// exists; 0, or -1 with errno. Under the lock, so that the program's end
// finds either the partial file or the whole copy, never both, never
// neither.
int FileCopy::Job::namePartial(int folder) {
  const std::lock_guard guard(partialLock);
  if (programEnding) {
    errno = ECANCELED;
    return -1;
  }
  int named =
      ::renameat2(folder, partialName.constData(), folder, name.constData(), RENAME_NOREPLACE);
  if (named != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
    // No safe rename here: a second name, then the partial one goes.
    named = ::linkat(folder, partialName.constData(), folder, name.constData(), 0);
    if (named == 0) {
      ::unlinkat(folder, partialName.constData(), 0);
    } else if (errno == EPERM || errno == ENOSYS || errno == EOPNOTSUPP || errno == EMLINK) {
      // Neither (FUSE file systems of libfuse 2: exFAT, NTFS, a phone): a
      // plain rename once the name is seen free. Another program that makes
      // a file of that name between the look and the rename loses it; no
      // file system without both offers anything closer.
      struct stat taken {};
      if (::fstatat(folder, name.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        named = -1;
      } else if (errno == ENOENT) {
        named = ::renameat(folder, partialName.constData(), folder, name.constData());
      }
    }
  }
  if (named == 0) partialName.clear();
  return named;
}

void FileCopy::Job::removePartial() {
  // A worker that holds the lock longer is held by its file system, and
  // would hold the program's end with it.
  std::unique_lock guard(partialLock, std::chrono::milliseconds(200));
  if (!guard.owns_lock()) return;
  programEnding = true;
  if (!partialName.isEmpty()) ::unlinkat(partialFolder, partialName.constData(), 0);
  partialName.clear();
}

FileCopy::FileCopy(const QString& source, const QString& target, QObject* parent)
    : QObject(parent), source_(source), target_(target), job_(std::make_shared<Job>()) {
  job_->source = QFile::encodeName(source_);
  std::tie(job_->folder, job_->name) = split(QFile::encodeName(target_));
  job_->keyPath =
      QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/orlin/partial-copy.key"));
  job_->owner = this;
  // Here, before the worker starts: the program may end before it does.
  static std::once_flag atExit;
  std::call_once(atExit, [] { std::atexit(Job::removePartialsAtExit); });
  {
    const std::lock_guard guard(Job::runningLock());
    Job::running().insert(job_.get());
  }
  try {
    std::thread([job = job_] { job->run(); }).detach();
  } catch (const std::system_error& failure) {
    {
      const std::lock_guard guard(Job::runningLock());
      Job::running().erase(job_.get());
    }
    // Told once the caller has had the chance to listen.
    const int error = failure.code().value();
    QMetaObject::invokeMethod(
        this, [this, error] { end(Outcome::NotStarted, error); }, Qt::QueuedConnection);
  }
}

// Never waits: the worker may be stuck in the kernel for good. It stops at
// its next step, and a stopped copy leaves nothing behind by itself.
FileCopy::~FileCopy() {
  job_->stopRequested = true;
  const std::lock_guard guard(job_->ownerLock);
  job_->owner = nullptr;
}

void FileCopy::stop() { job_->stopRequested = true; }

void FileCopy::end(Outcome outcome, int error, qint64 room, qint64 size) {
  running_ = false;
  const QString folder = target_.left(qMax(0, target_.lastIndexOf(QLatin1Char('/'))));
  QString message;
  switch (outcome) {
    case Outcome::Done:
      Q_EMIT finished({});
      return;
    case Outcome::NoSource:
      message = tr("No file was chosen to copy.");
      break;
    case Outcome::NoTarget:
      message = tr("No target was given for the copy.");
      break;
    case Outcome::NoFolder:
      message =
          tr("No folder is open to copy into; the program's folder may have been removed. "
             "Choose a folder.");
      break;
    case Outcome::TooLarge:
      message = tr("%1 takes %2, more than the %3 free in %4.")
                    .arg(source_, QLocale().formattedDataSize(size),
                         QLocale().formattedDataSize(room), folder);
      break;
    case Outcome::NoEnd:
      message = tr("%1 did not end before %2 was nearly full, so it was not copied.")
                    .arg(source_, folder);
      break;
    case Outcome::NotStarted:
      message = tr("The copy could not be started: %1").arg(systemError(error));
      break;
    case Outcome::Exists:
      message = tr("%1 already exists.").arg(target_);
      break;
    case Outcome::Unreadable:
      message = tr("%1 cannot be read: %2").arg(source_, systemError(error));
      break;
    case Outcome::Folder:
      message = tr("%1 is a folder, not a file.").arg(source_);
      break;
    case Outcome::NotAFile:
      message = tr("%1 is not a plain file, so it was not copied.").arg(source_);
      break;
    case Outcome::FolderUnusable:
      message = tr("%1 cannot be written: %2").arg(folder, systemError(error));
      break;
    case Outcome::WriteFailed:
      message = tr("%1 cannot be written: %2").arg(target_, systemError(error));
      break;
    case Outcome::CopyFailed:
      message = tr("%1 could not be copied: %2").arg(source_, systemError(error));
      break;
    case Outcome::Changed:
      message = tr("%1 changed while it was copied.").arg(source_);
      break;
    case Outcome::FolderGone:
      message = tr("%1 was removed during the copy.").arg(folder);
      break;
    case Outcome::FlushFailed:
      message = tr("%1 could not be saved to the disk: %2").arg(target_, systemError(error));
      break;
    case Outcome::Stopped:
      message = tr("The copy was stopped.");
      break;
  }
  Q_EMIT finished(Failure{message});
}

void FileCopy::Job::run() {
  int error = 0;
  const Outcome outcome = copy(error);
  const qint64 room = roomLeft;
  const qint64 size = sourceSize;
  {
    const std::lock_guard guard(runningLock());
    running().erase(this);
  }
  post([outcome, error, room, size](FileCopy* copy) { copy->end(outcome, error, room, size); });
}

FileCopy::Outcome FileCopy::Job::copy(int& error) {
  if (source.isEmpty()) return Outcome::NoSource;
  if (name.isEmpty()) return Outcome::NoTarget;
  // A relative target would land wherever the program happens to be (the
  // top of the file system, once its folder is removed).
  if (!folder.startsWith('/')) return Outcome::NoFolder;

  // Everything in the target's folder goes through this descriptor, so that
  // a folder renamed or removed meanwhile is noticed, never another one used.
  const FileDescriptor folderFd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folderFd.isOpen()) {
    error = errno;
    return Outcome::FolderUnusable;
  }
  const int into = folderFd.get();
  const QByteArray key = partialKey(keyPath);
  removeAbandonedPartials(into, key, stopRequested);

  RegularFile in = openRegularFile(source);
  if (in.status == RegularFile::Failed && in.error == ENOENT) {
    const auto [sourceFolder, shown] = split(source);
    const QByteArray actual = undecodableEntry(sourceFolder, shown);
    if (!actual.isEmpty()) {
      source = sourceFolder + '/' + actual;
      if (name == shown) name = actual;
      in = openRegularFile(source);
    }
  }
  switch (in.status) {
    case RegularFile::Opened:
      break;
    case RegularFile::Folder:
      return Outcome::Folder;
    case RegularFile::NotAFile:
      return Outcome::NotAFile;
    case RegularFile::Failed:
      error = in.error;
      return Outcome::Unreadable;
  }

  // A file of the target's name is never replaced; saying so before the
  // bytes are moved spares the user a long wait for the same answer. Naming
  // the copy at the end checks again.
  struct stat existing {};
  if (::fstatat(into, name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
    return Outcome::Exists;

  // The permissions only: set-id bits are not handed on by a copy. The
  // kernel takes the umask off, as it does for cp.
  const struct stat start = in.info;
  const mode_t mode = start.st_mode & 0777;
  // Files of the kernel (/proc, /sys) report a size that says nothing of
  // their content (0, or a page for a line); they are copied to the end of
  // what reads, and some never end (a process's page map).
  const bool sized = start.st_size > 0 && !isKernelFile(in.fd.get());
  // A file larger than the room left is refused before a byte is moved: a
  // sparse file may claim far more than any disk holds.
  if (const qint64 room = freeRoom(into); sized && room >= 0 && start.st_size > room) {
    roomLeft = room;
    sourceSize = start.st_size;
    return Outcome::TooLarge;
  }
  FileDescriptor out(::openat(into, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
  // A partial file that did not get the target's name goes, however the copy
  // ends.
  const auto partialGoes = qScopeGuard([this] {
    const std::lock_guard guard(partialLock);
    if (!partialName.isEmpty()) ::unlinkat(partialFolder, partialName.constData(), 0);
    partialName.clear();
  });
  bool partialFile = false;
  if (!out.isOpen()) {
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      error = errno;
      return Outcome::FolderUnusable;
    }
    out = createPartial(into, key, mode);
    partialFile = true;
    if (!out.isOpen()) {
      error = errno;
      return errno == ECANCELED ? Outcome::Stopped : Outcome::FolderUnusable;
    }
  }

  // The change time too: a tool that rewrites a file may set its
  // modification time back, never its change time.
  const auto changed = [&] {
    struct stat now {};
    return ::fstat(in.fd.get(), &now) != 0 || now.st_size != start.st_size ||
           !sameTime(now.st_mtim, start.st_mtim) || !sameTime(now.st_ctim, start.st_ctim);
  };
  const qint64 total = start.st_size;
  qint64 copied = 0;
  bool inKernel = true;
  std::vector<char> buffer;
  for (;;) {
    if (stopRequested) return Outcome::Stopped;
    // A file without a size is copied while the disk keeps room to spare:
    // one that does not end would fill it.
    if (const qint64 room = sized ? -1 : freeRoom(out.get());
        room >= 0 && room < roomToSpare(out.get())) {
      roomLeft = room;
      return Outcome::NoEnd;
    }
    ssize_t moved = -1;
    if (inKernel) {
      moved = ::copy_file_range(in.fd.get(), nullptr, out.get(), nullptr, size_t(kChunk), 0);
      // Some kernels copy nothing from their own files rather than refuse;
      // reading tells whether there really is nothing.
      if (copied == 0 && (moved == 0 || (moved < 0 && (errno == EXDEV || errno == EINVAL ||
                                                       errno == ENOSYS || errno == EOPNOTSUPP)))) {
        inKernel = false;
        continue;
      }
    } else {
      if (buffer.empty()) buffer.resize(size_t(kChunk));
      moved = ::read(in.fd.get(), buffer.data(), buffer.size());
      if (moved > 0 && !writeAll(out.get(), buffer.data(), moved)) {
        error = errno;
        return Outcome::WriteFailed;
      }
    }
    if (moved < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return Outcome::CopyFailed;
    }
    if (moved == 0) break;
    copied += moved;
    if (sized && changed()) return Outcome::Changed;
    if (folderGone(into)) return Outcome::FolderGone;
    if (copied < total)
      post([copied, total](FileCopy* copy) { Q_EMIT copy->progress(copied, total); });
  }
  if (sized && (copied != total || changed())) return Outcome::Changed;

  const timespec times[2] = {{0, UTIME_OMIT}, start.st_mtim};
  ::futimens(out.get(), times);
  // On the disk before it has a name: a copy that has its name is whole,
  // whatever happens to the machine or the stick next.
  if (::fsync(out.get()) != 0) {
    error = errno;
    return Outcome::FlushFailed;
  }
  if (stopRequested) return Outcome::Stopped;

  int linked = -1;
  if (!partialFile) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", out.get());
    linked = ::linkat(AT_FDCWD, self, into, name.constData(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
      linked = ::linkat(out.get(), "", into, name.constData(), AT_EMPTY_PATH);
  } else {
    linked = namePartial(into);
    if (linked != 0 && errno == ECANCELED) return Outcome::Stopped;
  }
  if (linked != 0) {
    error = errno;
    if (error == EEXIST) return Outcome::Exists;
    return folderGone(into) ? Outcome::FolderGone : Outcome::WriteFailed;
  }
  // The name is the copy's from here on; a copy that fails to reach the disk
  // gives it up again.
  if (out.close() != 0) {
    error = errno;
    ::unlinkat(into, name.constData(), 0);
    return Outcome::WriteFailed;
  }
  if (::fsync(into) != 0) {
    error = errno;
    ::unlinkat(into, name.constData(), 0);
    return Outcome::FlushFailed;
  }
  return Outcome::Done;
}

}  // namespace orlin
