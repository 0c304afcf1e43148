#include "runtime/Program.h"

#include <QCoreApplication>
#include <QDir>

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

QStringList Program::moduleFolders() {
  // The install rules define the library folder relative to the programs'.
  return {folder(), QDir::cleanPath(folder() + QStringLiteral("/" ORLIN_MODULE_DIR))};
}

}  // namespace orlin
