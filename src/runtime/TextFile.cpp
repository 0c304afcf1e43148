/*
 * Reads a user's text document, creating it empty when it is missing, and decodes it.
 * readOrCreateTextFile turns each status from openRegularFile into a message, or into createEmpty
 * when the name does not exist. It then reads into a growing buffer held to maxBytes + 1 bytes,
 * refuses NUL bytes and passes the bytes to decodeText. decodeText joins CR LF into LF, drops a
 * UTF-8 byte-order mark and falls back to Windows-1252 when the bytes are not valid UTF-8.
 */
#include "runtime/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <utility>

#include "runtime/RegularFile.h"

namespace orlin {

namespace {

Failure refused(const QString& message) { return {message}; }

QString quoted(const QString& path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

Result<QString> createEmpty(const QString& path, const QByteArray& native) {
  // O_EXCL never follows a link: a dangling one stays as it is.
  const int fd = ::open(native.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    // errno is saved at once, as building the message may change it.
    const int error = errno;
    if (error == EEXIST)
      return refused(
          QStringLiteral("%1 is a link to a file that does not exist; it was left as it is.")
              .arg(quoted(path)));
    return refused(
        QStringLiteral("Could not create %1: %2.").arg(quoted(path), qt_error_string(error)));
  }
  ::close(fd);
  // The empty string is the new document's text; nothing is written into the file.
  return QString();
}

}  // namespace

Result<QString> readOrCreateTextFile(const QString& path, qint64 maxBytes) {
  const QByteArray native = QFile::encodeName(path);
  RegularFile file = openRegularFile(native);
  switch (file.status) {
    case RegularFile::Opened:
      break;
    case RegularFile::Folder:
      return refused(QStringLiteral("%1 is a folder, not a document.").arg(quoted(path)));
    case RegularFile::NotAFile:
      return refused(
          QStringLiteral("%1 is not a plain file, so it was not opened.").arg(quoted(path)));
    case RegularFile::Failed:
      // Only a missing name (ENOENT) leads to creating the file; every other failure is refused.
      if (file.error == ENOENT) return createEmpty(path, native);
      return refused(
          QStringLiteral("Could not open %1: %2.").arg(quoted(path), qt_error_string(file.error)));
  }
  const struct stat& info = file.info;
  const QString tooLarge =
      QStringLiteral("%1 is larger than %2 MiB, the largest document that opens here.")
          .arg(quoted(path))
          .arg(maxBytes / (1024 * 1024));
  if (info.st_size > maxBytes) return refused(tooLarge);

  // The size is only a hint: the file may grow while it is read, and files
  // of the kernel report none at all.
  QByteArray bytes;
  // One byte past the reported size, so a read that fills it shows the file is larger than
  // reported: a reported size of 0 gives a 1-byte buffer.
  bytes.resize(qMin<qint64>(info.st_size, maxBytes) + 1);
  qsizetype filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      // A full buffer already past maxBytes means the file is too large. Otherwise it grows by its
      // own size, by at least 64 KiB, up to maxBytes + 1: a full 1-byte buffer becomes 65537
      // bytes, then 131074.
      if (filled > maxBytes) return refused(tooLarge);
      bytes.resize(qMin<qint64>(maxBytes + 1, filled + qMax<qsizetype>(filled, 64 * 1024)));
    }
    const ssize_t got = ::read(file.fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
    // A read interrupted by a signal is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0)
      return refused(
          QStringLiteral("Could not read %1: %2.").arg(quoted(path), qt_error_string(errno)));
    if (got == 0) break;
    filled += got;
  }
  bytes.truncate(filled);
  if (bytes.contains('\0'))
    return refused(
        QStringLiteral("%1 holds binary data (NUL bytes), not text, so it was not opened.")
            .arg(quoted(path)));
  return decodeText(std::move(bytes));
}

QString decodeText(QByteArray bytes) {
  // CR LF becomes LF before decoding, in one pass over the bytes: both are
  // ASCII in UTF-8 and in Windows-1252 alike.
  char* const data = bytes.data();
  const qsizetype size = bytes.size();
  qsizetype kept = 0;
  for (qsizetype i = 0; i < size; ++i)
    if (data[i] != '\r' || i + 1 == size || data[i + 1] != '\n') data[kept++] = data[i];
  bytes.truncate(kept);

  QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF")) view = view.sliced(3);
  QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(view);
  // A stateless decoder reports any invalid sequence in the whole view here.
  if (!utf8.hasError()) return text;
  QStringDecoder legacy("windows-1252", QStringConverter::Flag::Stateless);
  // Latin-1 is used when no Windows-1252 codec is available.
  return legacy.isValid() ? legacy.decode(view) : QString::fromLatin1(view);
}

}  // namespace orlin
