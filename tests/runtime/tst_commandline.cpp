// What the programs make of their command line: --help and --version answer
// without starting, Qt's display options pass, anything else is refused.
#include <QTest>

#include "TestMain.h"
#include "runtime/CommandLine.h"

using namespace orlin;

namespace {

// This is passed as the program's description; usageText checks that it follows the usage line.
const QString about = QStringLiteral("The desktop of a make-believe computer.");
// Every help and mistake text begins with this line. The program name in it is the last path part
// of argument zero, as the relative-path row shows.
const QString usage = QStringLiteral("Usage: vestra [options]\n");

}  // namespace

class TestCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void read_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Ask>("ask");
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<bool>("namesDisplay");
    using Ask = CommandLine::Ask;
    const QString vestra = QStringLiteral("/usr/bin/vestra");

    // Without options, and even without a program name, the answer is to start with no text.
    QTest::newRow("nothing") << QStringList{vestra} << Ask::Start << QString() << false;
    QTest::newRow("not even the program") << QStringList{} << Ask::Start << QString() << false;
    QTest::newRow("--help") << QStringList{vestra, "--help"} << Ask::Help << usage << false;
    QTest::newRow("-h") << QStringList{vestra, "-h"} << Ask::Help << usage << false;
    QTest::newRow("relative path")
        << QStringList{"build/release/bin/vestra", "-h"} << Ask::Help << usage << false;
    QTest::newRow("--version") << QStringList{vestra, "--version"} << Ask::Version
                               << "vestra 11.20.9000\n"
                               << false;
    QTest::newRow("-v") << QStringList{vestra, "-v"} << Ask::Version << "vestra 11.20.9000\n"
                        << false;
    // When both are given, help wins whatever their order.
    QTest::newRow("help before version")
        << QStringList{vestra, "--version", "--help"} << Ask::Help << usage << false;
    // A lone "--" ends the options and is accepted. Anything after it is an argument and is
    // refused, as the "help after --" row shows.
    QTest::newRow("-- alone") << QStringList{vestra, "--"} << Ask::Start << QString() << false;

    // Qt's options that say where the windows go.
    QTest::newRow("-platform") << QStringList{vestra, "-platform", "offscreen"} << Ask::Start
                               << QString() << true;
    QTest::newRow("--platform") << QStringList{vestra, "--platform", "xcb"} << Ask::Start
                                << QString() << true;
    QTest::newRow("-display") << QStringList{vestra, "-display", ":7"} << Ask::Start << QString()
                              << true;
    // Like the three rows above, this passes as a Qt option, but it leaves namesDisplay false.
    QTest::newRow("-session") << QStringList{vestra, "-session", "1a2b"} << Ask::Start << QString()
                              << false;
    QTest::newRow("-platformpluginpath")
        << QStringList{vestra, "-platformpluginpath", "/opt/qt/plugins"} << Ask::Start << QString()
        << false;
    // A platform given before --help still sets namesDisplay while help is answered.
    QTest::newRow("help with a platform")
        << QStringList{vestra, "-platform", "offscreen", "--help"} << Ask::Help << usage << true;

    // Everything else is a mistake, told in one line before the usage.
    QTest::newRow("unknown long option")
        << QStringList{vestra, "--fullscreen"} << Ask::Mistake
        << "vestra: Unknown option 'fullscreen'.\n" + usage << false;
    // An unknown option is quoted without its dashes. A run of short letters is read as one name,
    // so -hv is neither help nor version.
    QTest::newRow("unknown short option") << QStringList{vestra, "-x"} << Ask::Mistake
                                          << "vestra: Unknown option 'x'.\n" + usage << false;
    QTest::newRow("short options run together")
        << QStringList{vestra, "-hv"} << Ask::Mistake << "vestra: Unknown option 'hv'.\n" + usage
        << false;
    // --help takes no value, so --help=yes is refused as a whole.
    QTest::newRow("value for --help")
        << QStringList{vestra, "--help=yes"} << Ask::Mistake
        << "vestra: Unexpected value after '--help'.\n" + usage << false;
    // -platform as the last argument, with no value after it, is a mistake rather than a start.
    QTest::newRow("platform without a name")
        << QStringList{vestra, "-platform"} << Ask::Mistake
        << "vestra: Missing value after '-platform'.\n" + usage << false;
    // Only the options that place windows pass; Qt's other options are unknown here.
    QTest::newRow("Qt option that changes the look")
        << QStringList{vestra, "-stylesheet", "x.qss"} << Ask::Mistake
        << "vestra: Unknown option 'stylesheet'.\n" + usage << false;
    QTest::newRow("a file") << QStringList{vestra, "notes.txt"} << Ask::Mistake
                            << "vestra: Unexpected argument 'notes.txt'.\n" + usage << false;
    // An empty argument is quoted as '', so the message still shows where it was.
    QTest::newRow("empty argument") << QStringList{vestra, ""} << Ask::Mistake
                                    << "vestra: Unexpected argument ''.\n" + usage << false;
    QTest::newRow("a dash") << QStringList{vestra, "-"} << Ask::Mistake
                            << "vestra: Unexpected argument '-'.\n" + usage << false;
    QTest::newRow("help after --") << QStringList{vestra, "--", "--help"} << Ask::Mistake
                                   << "vestra: Unexpected argument '--help'.\n" + usage << false;
    // A mistake beside --help outweighs it: the answer is Mistake, not Help.
    QTest::newRow("mistake beside help") << QStringList{vestra, "--help", "--bogus"} << Ask::Mistake
                                         << "vestra: Unknown option 'bogus'.\n" + usage << false;
    // Each control character in a quoted argument, escapes and bell alike, is written as '?', so
    // the message prints as plain text.
    QTest::newRow("terminal escape")
        << QStringList{vestra, "\x1b]0;owned\x07\x1b[2J"} << Ask::Mistake
        << "vestra: Unexpected argument '?]0;owned??[2J'.\n" + usage << false;
    // A line break is replaced the same way, which keeps the mistake on one line.
    QTest::newRow("line break") << QStringList{vestra, "a\nb"} << Ask::Mistake
                                << "vestra: Unexpected argument 'a?b'.\n" + usage << false;
    // The program's own name gets the same replacement in the version line.
    QTest::newRow("escape in the program's name")
        << QStringList{"/tmp/ves\x1btra", "-v"} << Ask::Version << "ves?tra 11.20.9000\n"
        << false;
  }
  void read() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Ask, ask);
    QFETCH(QString, textStart);
    QFETCH(bool, namesDisplay);
    // The version passed in as {11, 20, 9000} appears dotted as 11.20.9000.
    const CommandLine line = CommandLine::read(arguments, about, {11, 20, 9000});
    QCOMPARE(line.ask, ask);
    // Help and mistake texts need only start with the expected part, because the usage goes on to
    // list the options.
    QVERIFY2(line.text.startsWith(textStart), qPrintable(line.text));
    QVERIFY(line.text.isEmpty() || line.text.endsWith(QLatin1Char('\n')));
    QCOMPARE(line.namesDisplay, namesDisplay);
    // Start and version answers must match in full: empty for a start, one line for a version.
    if (ask == CommandLine::Ask::Start || ask == CommandLine::Ask::Version)
      QCOMPARE(line.text, textStart);
  }

  // The usage says what the program is and lists the two options, not Qt's.
  void usageText() {
    const QString text =
        CommandLine::read({QStringLiteral("vestra"), QStringLiteral("-h")}, about, {}).text;
    // The help text begins with the usage line, then the description on a line of its own, then
    // the options.
    QVERIFY2(text.startsWith(usage + about + QLatin1Char('\n')), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("-h, --help")));
    QVERIFY(text.contains(QLatin1String("-v, --version")));
    // No value placeholder in angle brackets, and no Qt platform option at the start of an option
    // line, appear in the help.
    QVERIFY2(!text.contains(QLatin1String("<")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("\n  -platform")), qPrintable(text));
  }

  // Each program states its own version.
  void versionNumbers() {
    // The version in the answer is the one passed in, here 5.0.0, ahead of the program name taken
    // from argument zero.
    QCOMPARE(CommandLine::read({QStringLiteral("diskwright"), QStringLiteral("--version")}, about,
                               {5, 0, 0})
                 .text,
             QStringLiteral("diskwright 5.0.0\n"));
  }
};

ORLIN_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
