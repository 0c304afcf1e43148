#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace orlin::testing {

// Notices whether anything opens a file (a pipe, a device node, a folder)
// while the watch lives. Looking at a file without opening it (O_PATH, stat)
// goes unnoticed, as it should.
class OpenWatch {
 public:
  explicit OpenWatch(const QString& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    valid_ =
        fd_ >= 0 && ::inotify_add_watch(fd_, QFile::encodeName(path).constData(), IN_OPEN) >= 0;
  }
  ~OpenWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  bool isValid() const { return valid_; }
  bool opened() const {
    char events[4096];
    return ::read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_;
  bool valid_ = false;
};

}  // namespace orlin::testing
