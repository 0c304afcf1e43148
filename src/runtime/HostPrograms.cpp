#include "runtime/HostPrograms.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orlin {

namespace {

Launch launch(const QString& program, QStringList arguments = {}) {
  return {program, std::move(arguments)};
}

bool isCommand(const QString& commandLine, const QString& windowsProgram) {
  const QStringList words = QProcess::splitCommand(commandLine);
  return !words.isEmpty() && words.first().compare(windowsProgram, Qt::CaseInsensitive) == 0;
}

// The folders that PATH names in full. A relative entry ("bin", ".", or
// an empty one, which stands for the working folder) would start whatever
// program someone left in the folder the suite was started from.
QStringList absoluteSearchPath() {
  QByteArray path = qgetenv("PATH");
#ifdef _CS_PATH
  // Without PATH, the system's default search path, as the C library takes it.
  if (path.isNull()) {
    const size_t size = confstr(_CS_PATH, nullptr, 0);  // with the closing zero
    path.resize(qsizetype(size));
    if (size > 0) {
      confstr(_CS_PATH, path.data(), size);
      path.chop(1);
    }
  }
#endif
  QStringList folders;
  for (const QString& entry : QString::fromLocal8Bit(path).split(QDir::listSeparator()))
    if (QDir::isAbsolutePath(entry)) folders.append(QDir::cleanPath(entry));
  return folders;
}

}  // namespace

HostProgram hostProgramFor(const QString& commandLine) {
  const QStringList words = QProcess::splitCommand(commandLine);
  HostProgram asWritten{QStringLiteral("program"), {}};
  if (!words.isEmpty()) asWritten.candidates.append(launch(words.first(), words.mid(1)));
#ifdef Q_OS_WIN
  return asWritten;
#else
  if (isCommand(commandLine, QStringLiteral("write.exe")))
    return {QStringLiteral("word processor"),
            {launch(QStringLiteral("lowriter")),
             launch(QStringLiteral("libreoffice"), {QStringLiteral("--writer")}),
             launch(QStringLiteral("abiword")), launch(QStringLiteral("calligrawords")),
             launch(QStringLiteral("focuswriter"))}};
  if (isCommand(commandLine, QStringLiteral("notepad.exe")))
    return {QStringLiteral("text editor"),
            {launch(QStringLiteral("gnome-text-editor")), launch(QStringLiteral("gedit")),
             launch(QStringLiteral("kate")), launch(QStringLiteral("kwrite")),
             launch(QStringLiteral("mousepad")), launch(QStringLiteral("pluma")),
             launch(QStringLiteral("xed")), launch(QStringLiteral("featherpad")),
             launch(QStringLiteral("leafpad"))}};
  if (isCommand(commandLine, QStringLiteral("rundll32.exe")) &&
      commandLine.contains(QLatin1String("main.cpl @3"), Qt::CaseInsensitive))
    return {QStringLiteral("font viewer"),
            {launch(QStringLiteral("font-manager")), launch(QStringLiteral("gnome-font-viewer")),
             launch(QStringLiteral("kfontview")), launch(QStringLiteral("fontmatrix"))}};
  return asWritten;
#endif
}

std::optional<Launch> firstInstalled(const HostProgram& program) {
  const QStringList folders = absoluteSearchPath();
  // Qt searches PATH as it is when given no folders.
  if (folders.isEmpty()) return std::nullopt;
  for (const Launch& candidate : program.candidates) {
    const QString path = QStandardPaths::findExecutable(candidate.program, folders);
    if (!path.isEmpty()) return Launch{path, candidate.arguments};
  }
  return std::nullopt;
}

}  // namespace orlin
