#include "runtime/Program.h"

#include <QCoreApplication>

namespace orlin {

QString Program::title_;
Version Program::version_;

QString Version::text() const {
  return QStringLiteral("%1.%2.%3").arg(majorNumber).arg(minorNumber).arg(revision);
}

void Program::set(const QString& title, Version version) {
  title_ = title;
  version_ = version;
}

const QString& Program::title() { return title_; }

Version Program::version() { return version_; }

QString Program::folder() { return QCoreApplication::applicationDirPath(); }

}  // namespace orlin
