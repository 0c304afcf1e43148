#pragma once

#include <QByteArray>
#include <QString>

#include "runtime/Result.h"

namespace orlin {

// Reads a plain-text document that the user keeps outside the program and
// gives its text, creating it empty when it is missing (the only write; an
// existing name, a dangling link included, is never replaced or followed).
// Anything but a regular file of at most maxBytes bytes, or one holding NUL
// bytes, is refused with a message, without reading more than maxBytes + 1
// bytes; pipes, devices and sockets are refused without being opened. `path`
// is shown in the messages as given.
Result<QString> readOrCreateTextFile(const QString& path, qint64 maxBytes);

// Decodes a document's bytes: UTF-8 with or without a byte-order mark, or,
// when the bytes are not UTF-8, the legacy single-byte Windows-1252, so that
// no character is dropped. CR LF line ends become LF.
QString decodeText(QByteArray bytes);

}  // namespace orlin
