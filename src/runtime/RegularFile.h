#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <QByteArray>
#include <utility>

namespace orlin {

// A file descriptor closed when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes now and returns what close() says: some file systems (quota,
  // network) only tell of a failed write here.
  int close();

 private:
  void reset();
  int fd_;
};

// A file from outside opened for reading, or why it was not.
struct RegularFile {
  enum Status { Opened, Folder, NotAFile, Failed };
  Status status = Failed;
  FileDescriptor fd;  // open for reading when Opened
  struct stat info {};
  int error = 0;  // errno when Failed
};

// Opens `path` (relative to `folder`) with `flags` (the access mode, and
// O_APPEND, O_NOFOLLOW ...) only once it is known to be a regular file; links
// are followed unless O_NOFOLLOW says otherwise, and a link then counts as no
// plain file. Pipes, devices, sockets and folders are looked at, never
// opened: opening a pipe waits for a reader or writer, and opening some
// devices acts on the hardware (a serial board resets). The file examined is
// the file opened, even when its name is swapped meanwhile; where that
// cannot be made sure (no /proc), nothing is opened.
RegularFile openRegularFile(const QByteArray& path, int flags = O_RDONLY, int folder = AT_FDCWD);

}  // namespace orlin
