#include "runtime/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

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

Result<QObject*> Program::loadModule(const QString& baseName) {
  QPluginLoader loader;
  for (const QString& place : moduleFolders()) {
    loader.setFileName(place + QLatin1Char('/') + baseName);
    if (!loader.fileName().isEmpty()) break;  // found there
  }
  if (QObject* module = loader.instance()) return module;
  if (loader.fileName().isEmpty())
    return Failure{QStringLiteral("%1 is in none of %2")
                       .arg(baseName, moduleFolders().join(QStringLiteral(", ")))};
  return Failure{loader.errorString()};
}

}  // namespace orlin
