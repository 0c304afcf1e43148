#include "runtime/FileCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orlin {

namespace {

// Bytes moved per step: large enough for full speed, small enough that a stop
// takes effect at once and progress moves smoothly.
constexpr qint64 kChunk = qint64(4) << 20;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A file descriptor closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports what close() says: some file systems only tell of
  // a failed write (quota, network) here.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// The temporary file beside the target, removed unless it was moved into place.
class Temporary {
 public:
  explicit Temporary(QByteArray path) : path_(std::move(path)) {}
  ~Temporary() {
    if (!path_.isEmpty()) ::unlink(path_.constData());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  const QByteArray& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  QByteArray path_;
};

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

// Moves `from` to `to` unless `to` exists, as one step where the file system
// allows, else by a hard link and the removal of the old name.
bool moveWithoutReplacing(const QByteArray& from, const QByteArray& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
  if (::link(from.constData(), to.constData()) != 0) return false;
  ::unlink(from.constData());
  return true;
}

}  // namespace

FileCopy::FileCopy(const QString& source, const QString& target, QObject* parent)
    : QObject(parent), source_(source), target_(target) {
  worker_ = std::thread([this] { run(); });
}

FileCopy::~FileCopy() {
  stopRequested_ = true;
  worker_.join();
}

void FileCopy::stop() { stopRequested_ = true; }

void FileCopy::run() {
  const QString error = copy();
  QMetaObject::invokeMethod(
      this,
      [this, error] {
        running_ = false;
        Q_EMIT finished(error);
      },
      Qt::QueuedConnection);
}

QString FileCopy::copy() {
  if (source_.isEmpty()) return tr("No file was chosen to copy.");
  if (target_.isEmpty()) return tr("No target was given for the copy.");
  const QByteArray source = QFile::encodeName(source_);
  const QByteArray target = QFile::encodeName(target_);

  // A file of the target's name is never replaced; saying so before the
  // bytes are moved spares the user a long wait for the same answer. The
  // move at the end checks again.
  struct stat existing;
  if (::lstat(target.constData(), &existing) == 0) return tr("%1 already exists.").arg(target_);

  Descriptor in(::open(source.constData(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return tr("%1 cannot be read: %2").arg(source_, systemError(errno));
  struct stat status;
  if (::fstat(in.get(), &status) != 0)
    return tr("%1 cannot be read: %2").arg(source_, systemError(errno));
  if (!S_ISREG(status.st_mode)) return tr("%1 is not a file.").arg(source_);

  // A hidden name beside the target, kept short enough for any file system.
  const QFileInfo targetInfo(target_);
  QByteArray pattern = QFile::encodeName(targetInfo.absolutePath());
  if (!pattern.endsWith('/')) pattern += '/';
  pattern += '.' + QFile::encodeName(targetInfo.fileName()).left(100) + ".XXXXXX.part";
  Descriptor out(::mkostemps(pattern.data(), 5, O_CLOEXEC));
  if (out.get() < 0)
    return tr("%1 cannot be written: %2").arg(targetInfo.absolutePath(), systemError(errno));
  Temporary temporary(pattern);
  ::fchmod(out.get(), status.st_mode & 0777);

  const qint64 total = status.st_size;
  qint64 copied = 0;
  bool inKernel = true;
  std::vector<char> buffer;
  while (!stopRequested_) {
    qint64 moved = -1;
#ifdef Q_OS_LINUX
    if (inKernel) {
      moved = ::copy_file_range(in.get(), nullptr, out.get(), nullptr, size_t(kChunk), 0);
      if (moved < 0 && copied == 0 &&
          (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        inKernel = false;
        continue;
      }
    } else
#endif
    {
      inKernel = false;
      if (buffer.empty()) buffer.resize(size_t(kChunk));
      moved = ::read(in.get(), buffer.data(), buffer.size());
      if (moved > 0 && !writeAll(out.get(), buffer.data(), moved)) {
        return tr("%1 cannot be written: %2").arg(target_, systemError(errno));
      }
    }
    if (moved < 0) {
      if (errno == EINTR) continue;
      return tr("%1 could not be copied: %2").arg(source_, systemError(errno));
    }
    if (moved == 0) break;
    copied += moved;
    if (copied < total) {
      QMetaObject::invokeMethod(
          this, [this, copied, total] { Q_EMIT progress(copied, total); }, Qt::QueuedConnection);
    }
  }
  if (stopRequested_) return tr("The copy was stopped.");
  if (out.close() != 0) return tr("%1 cannot be written: %2").arg(target_, systemError(errno));

  if (!moveWithoutReplacing(temporary.path(), target)) {
    return errno == EEXIST ? tr("%1 already exists.").arg(target_)
                           : tr("%1 cannot be written: %2").arg(target_, systemError(errno));
  }
  temporary.keep();
  return {};
}

}  // namespace orlin
