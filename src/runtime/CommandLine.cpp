#include "runtime/CommandLine.h"

#include <QCommandLineParser>

namespace orlin {

namespace {

// Arguments are echoed in messages; a control character in one must not
// reach the terminal as a command.
QString printable(QString text) {
  for (QChar& c : text) {
    if (!c.isPrint()) c = QLatin1Char('?');
  }
  return text;
}

}  // namespace

CommandLine CommandLine::read(const QStringList& arguments, const QString& about, Version version) {
  CommandLine line;
  // A plain start, the usual one, sets up no parser: it would slow every start.
  if (arguments.size() < 2) return line;
  const QString name = arguments.first().section(QLatin1Char('/'), -1);

  QCommandLineParser parser;
  // Qt's own options are single words after one dash (-platform xcb).
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(about);
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows this help and ends."));
  const QCommandLineOption showVersion({QStringLiteral("v"), QStringLiteral("version")},
                                       QStringLiteral("Shows the program's version and ends."));
  parser.addOption(help);
  parser.addOption(showVersion);
  QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("name"));
  QCommandLineOption display(QStringLiteral("display"), QString(), QStringLiteral("display"));
  QCommandLineOption pluginPath(QStringLiteral("platformpluginpath"), QString(),
                                QStringLiteral("path"));
  QCommandLineOption session(QStringLiteral("session"), QString(), QStringLiteral("id"));
  for (QCommandLineOption* qtOption : {&platform, &display, &pluginPath, &session}) {
    qtOption->setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(*qtOption);
  }

  // Qt names the program in the usage line only once an application object
  // exists, which it does not yet; the first line is this program's own.
  const auto usage = [&] {
    const QString options = parser.helpText().section(QLatin1Char('\n'), 1);
    return QStringLiteral(
               "Usage: %1 [options]\n%2\n"
               "Qt's options -platform, -display, -platformpluginpath "
               "and -session are passed on to Qt.\n")
        .arg(printable(name), options);
  };

  QString mistake;
  if (!parser.parse(arguments)) {
    mistake = parser.errorText();
  } else if (!parser.positionalArguments().isEmpty()) {
    mistake = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
  }
  if (!mistake.isEmpty()) {
    line.ask = Ask::Mistake;
    line.text = QStringLiteral("%1: %2\n%3").arg(printable(name), printable(mistake), usage());
    return line;
  }
  if (parser.isSet(help)) {
    line.ask = Ask::Help;
    line.text = usage();
  } else if (parser.isSet(showVersion)) {
    line.ask = Ask::Version;
    line.text = QStringLiteral("%1 %2\n").arg(printable(name), version.text());
  }
  line.namesDisplay = parser.isSet(platform) || parser.isSet(display);
  return line;
}

}  // namespace orlin
