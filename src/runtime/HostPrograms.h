#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orlin {

// A program to start: the executable and its arguments, never a shell line.
struct Launch {
  QString program;
  QStringList arguments;
};

// What a command line of the designs stands for on this host.
struct HostProgram {
  QString purpose;           // "word processor", shown when nothing can start
  QList<Launch> candidates;  // tried in order
};

// The designs name Windows programs. On Windows they run as written; on other
// hosts each known one maps to a list of stand-ins, and any other command
// line runs as its own program with its own arguments.
HostProgram hostProgramFor(const QString& commandLine);

// The first candidate whose executable is in a folder of the PATH, with its
// full path. Only absolute PATH entries are searched.
std::optional<Launch> firstInstalled(const HostProgram& program);

}  // namespace orlin
