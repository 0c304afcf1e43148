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

RegularFile openRegularFile(const QByteArray& path) {
  RegularFile file;
  // O_PATH resolves the name without opening what it names.
  const FileDescriptor probe(::open(path.constData(), O_PATH | O_CLOEXEC));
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
  // Without /proc, the name is opened again, never blocking nor taking a
  // terminal, and must still name the same file.
  char probed[32];
  std::snprintf(probed, sizeof probed, "/proc/self/fd/%d", probe.get());
  constexpr int kRead = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  FileDescriptor opened(::open(probed, kRead));
  if (!opened.isOpen() && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
    opened = FileDescriptor(::open(path.constData(), kRead));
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
