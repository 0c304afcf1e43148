#pragma once

#include <QString>
#include <QStringList>

#include "runtime/Program.h"

namespace orlin {

// What a program's command line asks for. Every program takes --help and
// --version and hands Qt's options that say where the windows go (-platform,
// -display, -platformpluginpath, -session) on to Qt; any other argument is a
// mistake. It is read before the application object exists, so that the
// answers need no display.
struct CommandLine {
  enum class Ask { Start, Help, Version, Mistake };

  Ask ask = Ask::Start;
  // Help: the usage. Version: the program's name and version. Mistake: what
  // is wrong, then the usage. Each ends with a line end.
  QString text;
  // -platform or -display was given: the windows have a place to go even
  // when the environment names no display.
  bool namesDisplay = false;

  // `arguments` as the program got them, its own path first; `about` says in
  // a sentence what the program shows.
  static CommandLine read(const QStringList& arguments, const QString& about, Version version);
};

}  // namespace orlin
