// A file system for tests, mounted with FUSE over a folder of the test's
// own, that behaves as a memory stick or a network share does where the
// suite's usual file system would not:
// - it has no unnamed files (O_TMPFILE fails with EOPNOTSUPP);
// - it refuses names that are not valid UTF-8 (EINVAL), as a FAT stick does,
//   and has no links, hard or symbolic, nor pipes or devices;
// - while the file named by --hang exists, every request waits until it is
//   gone, as on a network share whose server went away;
// - with --plain-rename, a rename takes no flags (RENAME_NOREPLACE fails with
//   EINVAL), as on FUSE file systems of libfuse 2 (exFAT, NTFS, phones).
//
//   stickfs FOLDER MOUNTPOINT [--hang FILE] [--plain-rename]
#define FUSE_USE_VERSION 31

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace stick {

int backing = -1;
std::string hangFile;
bool plainRename = false;  // --plain-rename: no rename flags, as FUSE file systems of libfuse 2

// Waits while the share is "dead".
void waitWhileHung() {
  while (!hangFile.empty() && ::access(hangFile.c_str(), F_OK) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// The path inside the backing folder.
const char* inside(const char* path) { return path[1] ? path + 1 : "."; }

bool validUtf8(const char* name) {
  const auto* s = reinterpret_cast<const unsigned char*>(name);
  while (*s) {
    int more = 0;
    if (*s < 0x80)
      more = 0;
    else if ((*s & 0xE0) == 0xC0 && *s >= 0xC2)
      more = 1;
    else if ((*s & 0xF0) == 0xE0)
      more = 2;
    else if ((*s & 0xF8) == 0xF0 && *s <= 0xF4)
      more = 3;
    else
      return false;
    ++s;
    for (; more > 0; --more, ++s)
      if ((*s & 0xC0) != 0x80) return false;
  }
  return true;
}

int result(int r) { return r < 0 ? -errno : r; }

int newName(const char* path) {
  waitWhileHung();
  return validUtf8(path) ? 0 : -EINVAL;
}

int getattr(const char* path, struct stat* info, fuse_file_info*) {
  waitWhileHung();
  return result(::fstatat(backing, inside(path), info, AT_SYMLINK_NOFOLLOW));
}

int readdir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
  waitWhileHung();
  const int fd = ::openat(backing, inside(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -errno;
  DIR* listing = ::fdopendir(fd);
  while (const dirent* entry = ::readdir(listing)) fill(buffer, entry->d_name, nullptr, 0, {});
  ::closedir(listing);
  return 0;
}

int open(const char* path, fuse_file_info* file) {
  waitWhileHung();
  const int fd = ::openat(backing, inside(path), file->flags | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -errno;
  file->fh = uint64_t(fd);
  return 0;
}

int create(const char* path, mode_t mode, fuse_file_info* file) {
  if (const int refused = newName(path)) return refused;
  const int fd = ::openat(backing, inside(path), file->flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return -errno;
  file->fh = uint64_t(fd);
  return 0;
}

int read(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* file) {
  waitWhileHung();
  return result(int(::pread(int(file->fh), buffer, size, offset)));
}

int write(const char*, const char* buffer, size_t size, off_t offset, fuse_file_info* file) {
  waitWhileHung();
  return result(int(::pwrite(int(file->fh), buffer, size, offset)));
}

int release(const char*, fuse_file_info* file) { return result(::close(int(file->fh))); }

int fsync(const char*, int, fuse_file_info* file) {
  waitWhileHung();
  return file ? result(::fsync(int(file->fh))) : 0;
}

int unlink(const char* path) {
  waitWhileHung();
  return result(::unlinkat(backing, inside(path), 0));
}

int mkdir(const char* path, mode_t mode) {
  if (const int refused = newName(path)) return refused;
  return result(::mkdirat(backing, inside(path), mode));
}

int rmdir(const char* path) {
  waitWhileHung();
  return result(::unlinkat(backing, inside(path), AT_REMOVEDIR));
}

int rename(const char* from, const char* to, unsigned int flags) {
  if (plainRename && flags) return -EINVAL;
  if (const int refused = newName(to)) return refused;
  return result(::renameat2(backing, inside(from), backing, inside(to), flags));
}

int chmod(const char* path, mode_t mode, fuse_file_info* file) {
  waitWhileHung();
  return file ? result(::fchmod(int(file->fh), mode))
              : result(::fchmodat(backing, inside(path), mode, 0));
}

int truncate(const char* path, off_t size, fuse_file_info* file) {
  waitWhileHung();
  if (file) return result(::ftruncate(int(file->fh), size));
  const int fd = ::openat(backing, inside(path), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -errno;
  const int r = result(::ftruncate(fd, size));
  ::close(fd);
  return r;
}

int utimens(const char* path, const timespec times[2], fuse_file_info* file) {
  waitWhileHung();
  return file ? result(::futimens(int(file->fh), times))
              : result(::utimensat(backing, inside(path), times, AT_SYMLINK_NOFOLLOW));
}

int statfs(const char*, struct statvfs* info) {
  waitWhileHung();
  return result(::fstatvfs(backing, info));
}

}  // namespace stick

int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  std::vector<char*> positional;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--hang") == 0 && i + 1 < argc)
      stick::hangFile = argv[++i];
    else if (std::strcmp(argv[i], "--plain-rename") == 0)
      stick::plainRename = true;
    else
      positional.push_back(argv[i]);
  }
  if (positional.size() != 2) return 2;
  stick::backing = ::open(positional[0], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (stick::backing < 0) return 1;
  // Nothing cached in the kernel, which would hide a dead share for a while.
  static char foreground[] = "-f", single[] = "-s", options[] = "-o",
              settings[] =
                  "default_permissions,fsname=stickfs,attr_timeout=0,entry_timeout=0,"
                  "negative_timeout=0";
  args.insert(args.end(), {foreground, single, options, settings, positional[1]});
  static const fuse_operations operations = [] {
    fuse_operations ops{};
    ops.getattr = stick::getattr;
    ops.readdir = stick::readdir;
    ops.open = stick::open;
    ops.create = stick::create;
    ops.read = stick::read;
    ops.write = stick::write;
    ops.release = stick::release;
    ops.fsync = stick::fsync;
    ops.unlink = stick::unlink;
    ops.mkdir = stick::mkdir;
    ops.rmdir = stick::rmdir;
    ops.rename = stick::rename;
    ops.chmod = stick::chmod;
    ops.truncate = stick::truncate;
    ops.utimens = stick::utimens;
    ops.statfs = stick::statfs;
    return ops;
  }();
  return fuse_main(int(args.size()), args.data(), &operations, nullptr);
}
