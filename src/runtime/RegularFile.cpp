#include "runtime/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace orlin {

int FileDescriptor::close() {
  const int result = ::close(fd_);
  fd_ = -1;
  return result;
}

void FileDescriptor::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

RegularFile openRegularFile(const QByteArray& path, int flags, int folder) {
  RegularFile file;
  // O_PATH resolves the name without opening what it names.
  const FileDescriptor probe(
      ::openat(folder, path.constData(), O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW)));
  if (!probe.isOpen() || ::fstat(probe.get(), &file.info) != 0) {
    file.error = errno;
    return file;
  }
  if (S_ISDIR(file.info.st_mode)) {
    file.status = RegularFile::Folder;
    return file;
  }
  if (!S_ISREG(file.info.st_mode)) {
    file.status = RegularFile::NotAFile;
    return file;
  }

  // Reopening the probe's own entry in /proc opens exactly the file examined.
  // Opening the name again instead would open whatever was put under it
  // since, a device too, before anything could check it: without /proc the
  // file is refused.
  char probed[32];
  std::snprintf(probed, sizeof probed, "/proc/self/fd/%d", probe.get());
  FileDescriptor opened(::open(probed, (flags & ~O_NOFOLLOW) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!opened.isOpen() && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0) errno = ENOTSUP;
  struct stat now {};
  if (!opened.isOpen() || ::fstat(opened.get(), &now) != 0) {
    file.error = errno;
    return file;
  }
  if (now.st_dev != file.info.st_dev || now.st_ino != file.info.st_ino) {
    file.status = RegularFile::NotAFile;
    return file;
  }
  file.info = now;
  file.fd = std::move(opened);
  file.status = RegularFile::Opened;
  return file;
}

}  // namespace orlin
