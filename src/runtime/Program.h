#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "runtime/Result.h"

namespace orlin {

// The three numbers that the about boxes show.
struct Version {
  int majorNumber = 0;
  int minorNumber = 0;
  int revision = 0;

  // "11.20.9000": decimal digits, no blanks, no leading zeros.
  QString text() const;
};

// Identity of the running program. Each main() sets it once, before the
// first window exists; message boxes take their default title from it.
class Program {
 public:
  static void set(const QString& title, Version version);
  static const QString& title();
  static Version version();
  // The folder that holds the running executable.
  static QString folder();
  // Where the suite's modules may lie, in the order to look: beside the
  // program (a build tree), then the suite's library folder (an installation).
  static QStringList moduleFolders();
  // Loads the module with that base name from the first of those folders
  // that has it, and gives its root object.
  static Result<QObject*> loadModule(const QString& baseName);
  // Starts loading that module and the libraries it needs on a thread of its
  // own, so that loadModule() soon after finds them loaded: the event loop
  // runs on meanwhile. loadModule() waits for a load still under way. Does
  // nothing for a module already loaded, being loaded, or not found.
  static void preloadModule(const QString& baseName);

 private:
  static QString title_;
  static Version version_;
};

}  // namespace orlin
