#include "runtime/Program.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QThread>
#include <map>
#include <memory>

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

namespace {

// A module's loader, and the thread that loads it ahead of its use.
struct Preload {
  QPluginLoader loader;
  std::unique_ptr<QThread> thread;

  Preload() = default;
  Preload(const Preload&) = delete;
  Preload& operator=(const Preload&) = delete;
  // A program that ends while a module still loads waits for it.
  ~Preload() {
    if (thread) thread->wait();
  }
};

std::map<QString, Preload>& preloads() {
  static std::map<QString, Preload> started;
  return started;
}

// Points the loader at the first of the module folders that has the module;
// false when none has it.
bool findModule(QPluginLoader& loader, const QString& baseName) {
  for (const QString& place : Program::moduleFolders()) {
    loader.setFileName(place + QLatin1Char('/') + baseName);
    if (!loader.fileName().isEmpty()) return true;
  }
  return false;
}

}  // namespace

Result<QObject*> Program::loadModule(const QString& baseName) {
  QPluginLoader found;
  QPluginLoader* loader = &found;
  if (const auto preload = preloads().find(baseName); preload != preloads().end()) {
    preload->second.thread->wait();
    loader = &preload->second.loader;
  } else if (!findModule(found, baseName)) {
    return Failure{QStringLiteral("%1 is in none of %2")
                       .arg(baseName, moduleFolders().join(QStringLiteral(", ")))};
  }
  // The root object is made here, on the program's own thread.
  if (QObject* module = loader->instance()) return module;
  return Failure{loader->errorString()};
}

void Program::preloadModule(const QString& baseName) {
  if (preloads().count(baseName) != 0) return;
  QPluginLoader probe;
  if (!findModule(probe, baseName) || probe.isLoaded()) return;
  Preload& preload = preloads()[baseName];
  preload.loader.setFileName(probe.fileName());
  QPluginLoader* loader = &preload.loader;
  preload.thread.reset(QThread::create([loader] { loader->load(); }));
  preload.thread->start();
}

}  // namespace orlin
