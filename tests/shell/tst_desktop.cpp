// The splash and the desktop: start-up, clock, notes, printing, the view
// commands, the launchers and the menu bar.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "Controls.h"
#include "TestMain.h"
#include "accessories/Form12.h"
#include "accessories/Form6.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/TextBox.h"
#include "runtime/Timer.h"
#include "shell/Form11.h"
#include "shell/Form5.h"
#include "utilities/Form1.h"

using orlin::forms;
using orlin::Timer;
using orlin::shell::Form11;
using orlin::shell::Form5;

using orlin::testing::action;
using orlin::testing::control;
using orlin::testing::loadedWindow;

namespace {

// Emits timeout on the first Timer found among the window's children, so the window's tick handler
// runs synchronously instead of after its interval. The window must own a Timer.
void tick(QObject* window) { Q_EMIT window->findChild<Timer*>()->timeout(); }

// An empty Form that is registered under the name frmBrowser, so the browser button has a window
// to load by that name.
class Stand : public orlin::Form {
  Q_OBJECT
};

}  // namespace

// Each test function, and each data row, runs against a fresh TestProgram whose host records the
// messages, printed documents, images and started programs that the tests inspect.
class tst_Desktop : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void splashOpensDesktopWhenItsTimerTicks() {
    Form5& splash = forms().show<Form5>();
    QCOMPARE(splash.windowTitle(), QStringLiteral("Orlin System 11"));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.clientSize(), QSize(506, 258));
    auto* timer = splash.findChild<Timer*>();
    // The splash waits 4550 ms on its own. tick below stands in for that wait.
    QCOMPARE(timer->interval(), 4550);
    QVERIFY(timer->isEnabled());
    QVERIFY(!forms().isLoaded<Form11>());
    // One tick both unloads the splash and shows the desktop.
    tick(&splash);
    QVERIFY(!forms().isLoaded<Form5>());
    QVERIFY(forms().isLoaded<Form11>() && forms().loaded<Form11>()->isVisible());
  }

  void clicksOnTheSplashGiveOneDesktop() {
    Form5& splash = forms().show<Form5>();
    // Three clicks on the picture must still leave just one desktop, and the splash stays up until
    // its timer ticks.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(control(&splash, "Picture1"), Qt::LeftButton);
    Form11* desktop = forms().loaded<Form11>();
    QVERIFY(desktop && desktop->isVisible());
    QVERIFY(splash.isVisible());
    tick(&splash);
    QVERIFY(!forms().isLoaded<Form5>());
    QCOMPARE(forms().loaded<Form11>(), desktop);
    // The later tick reuses the desktop the clicks made instead of loading a second one. A count
    // of 1 means the splash is gone and only that desktop remains.
    QCOMPARE(forms().loadedCount(), 1);
  }

  void desktopDesign() {
    Form11& desktop = forms().show<Form11>();
    QCOMPARE(desktop.windowTitle(), QStringLiteral("Orlin Vestra"));
    QCOMPARE(desktop.clientSize(), QSize(730, 480));
    // Equal minimum and maximum sizes keep the desktop at its fixed design size.
    QCOMPARE(desktop.minimumSize(), desktop.maximumSize());
    // Controls inside Frame1 stand 88 pixels further left than their place.
    QCOMPARE(control(&desktop, "btext")->mapTo(&desktop, QPoint(0, 0)) -
                 desktop.client()->mapTo(&desktop, QPoint(0, 0)),
             QPoint(16, 48));
    auto* notes = control<orlin::TextBox>(&desktop, "btext");
    // 32767 is the longest text the notes area takes. It does not wrap long lines.
    QCOMPARE(notes->maxLength(), 32767);
    QCOMPARE(notes->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(control<QLabel>(&desktop, "lbltime")->text(), QStringLiteral("Time"));
  }

  void clockShowsTheTimeOfDay() {
    Form11& desktop = forms().show<Form11>();
    program->host().time = QStringLiteral("12:34:56");
    // Interval 1 makes the clock tick as fast as the timer allows. tick below gives one such tick
    // on demand.
    QCOMPARE(desktop.findChild<Timer*>()->interval(), 1);
    tick(&desktop);
    QCOMPARE(control<QLabel>(&desktop, "lbltime")->text(), QStringLiteral("12:34:56"));
  }

  void labelsAnswerWithMessages_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // Clicking the clock shows the host time that the test sets below.
    QTest::newRow("clock") << "lbltime"
                           << "09:08:07";
    QTest::newRow("launcher version")
        << "Label1"
        << "Orlin Launcher 6.0-Copyright \u00A9 2002 Dunmere Software";
  }
  void labelsAnswerWithMessages() {
    QFETCH(QString, label);
    QFETCH(QString, text);
    Form11& desktop = forms().show<Form11>();
    program->host().time = QStringLiteral("09:08:07");
    // Each click must post exactly one message, titled with the desktop's caption.
    QTest::mouseClick(control(&desktop, label.toLatin1()), Qt::LeftButton);
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].title, QStringLiteral("Orlin Vestra"));
    QCOMPARE(program->host().messages[0].text, text);
  }

  void printingTheNotes_data() {
    QTest::addColumn<QString>("notes");
    QTest::newRow("two lines") << "first line\nsecond line";
    // Even empty notes still give one document with one run of empty text.
    QTest::newRow("empty notes still print") << "";
  }
  void printingTheNotes() {
    QFETCH(QString, notes);
    Form11& desktop = forms().show<Form11>();
    control<orlin::TextBox>(&desktop, "btext")->setText(notes);
    QTest::mouseClick(control(&desktop, "Label4"), Qt::LeftButton);
    const auto& documents = program->host().documents;
    QCOMPARE(documents.size(), 1);
    QCOMPARE(documents[0].runs.size(), 1);
    QCOMPARE(documents[0].runs[0].text, notes);
    // The run uses the printer's default font size, not a size taken from the notes area.
    QCOMPARE(documents[0].runs[0].fontSize, orlin::Printer::kDefaultFontSize);
  }

  // Hiding leaves only the light-grey background, and the printed image
  // shows just that; the notes and the clock survive.
  void hidingAndShowingTheDesktopIcons() {
    Form11& desktop = forms().show<Form11>();
    const QStringList icons{"Command1", "Command2", "Command4", "lbltime", "Frame1", "Command7",
                            "Label4",   "Label2",   "btext",    "Label1",  "Line1"};
    // Typed text is checked at the end, to show that hiding and showing the icons leave the notes
    // untouched.
    QTest::keyClicks(control(&desktop, "btext"), QStringLiteral("keep me"));
    // The command is triggered twice, so a repeated hide must leave the icons hidden rather than
    // toggle them back.
    for (int i = 0; i < 2; ++i) action(&desktop, "mnyvs")->trigger();
    for (const QString& name : icons)
      QVERIFY2(!control(&desktop, name.toLatin1())->isVisible(), qPrintable(name));

    action(&desktop, "mnufilepr")->trigger();
    // QList::value returns a null image when nothing was printed, so the size check fails instead
    // of reading out of range.
    const QImage image = program->host().images.value(0);
    QCOMPARE(image.deviceIndependentSize().toSize(), QSize(730, 480));
    for (const QPoint at : {QPoint(10, 10), QPoint(300, 200), QPoint(600, 400)})
      QCOMPARE(image.pixelColor(at * image.devicePixelRatio()), QColor(0xE0, 0xE0, 0xE0));

    program->host().time = QStringLiteral("01:02:03");
    // The clock still updates while the icons are hidden, so it shows the new time once they are
    // shown again.
    tick(&desktop);
    for (int i = 0; i < 2; ++i) action(&desktop, "mnyh")->trigger();
    for (const QString& name : icons)
      QVERIFY2(control(&desktop, name.toLatin1())->isVisible(), qPrintable(name));
    QCOMPARE(control<orlin::TextBox>(&desktop, "btext")->text(), QStringLiteral("keep me"));
    QCOMPARE(control<QLabel>(&desktop, "lbltime")->text(), QStringLiteral("01:02:03"));
  }

  void wordPadStartsTheHostsWordPad() {
    Form11& desktop = forms().show<Form11>();
    QTest::mouseClick(control<QPushButton>(&desktop, "Command5"), Qt::LeftButton);
    QCOMPARE(program->host().started.size(), 1);
    QCOMPARE(program->host().started[0].commandLine, QStringLiteral("write.exe"));
    // WordPad is started through the host, minimized but with focus, rather than as one of the
    // program's windows.
    QCOMPARE(program->host().started[0].style, orlin::WindowStyle::MinimizedFocus);
  }

  // Each entry shows its window; a second time it only brings the same one back.
  void entriesShowTheirWindows_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::newRow("Settara") << "mnucp"
                             << "Form0";
    QTest::newRow("About this computer") << "bmab"
                                         << "Form1";
    QTest::newRow("System Profiler") << "mnuspr"
                                     << "Form8";
    QTest::newRow("Command prompt") << "mnucmd"
                                    << "frmcmd";
    QTest::newRow("Copy a file") << "mnuecopy"
                                 << "frmcopy";
  }
  void entriesShowTheirWindows() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    Form11& desktop = forms().show<Form11>();
    // The window is looked up by its form name, because each row names a different window class.
    action(&desktop, entry)->trigger();
    orlin::Form* shown = loadedWindow(window);
    QVERIFY(shown && shown->isVisible());
    action(&desktop, entry)->trigger();
    QCOMPARE(loadedWindow(window), shown);
    // After two triggers only the desktop and the one shown window are loaded.
    QCOMPARE(forms().loadedCount(), 2);
  }

  // F1 a second time brings the same help window to the front, text and all.
  void f1TwiceGivesOneHelpWindow() {
    Form11& desktop = forms().show<Form11>();
    // The F1 shortcut reaches the desktop only while it is the active window, so each key press
    // first waits for that.
    QVERIFY(QTest::qWaitForWindowActive(&desktop));
    QTest::keySequence(&desktop, QKeySequence(Qt::Key_F1));
    auto* help = forms().loaded<orlin::accessories::Form6>();
    QVERIFY(help && help->isVisible());
    auto* text = control<orlin::TextBox>(help, "Text1");
    // Editing the help text shows that the second F1 brings back the same window rather than a
    // reloaded one with fresh text.
    text->setText(QStringLiteral("edited"));
    desktop.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&desktop));
    QTest::keySequence(&desktop, QKeySequence(Qt::Key_F1));
    QCOMPARE(forms().loaded<orlin::accessories::Form6>(), help);
    QVERIFY(QTest::qWaitForWindowActive(help));
    QCOMPARE(text->text(), QStringLiteral("edited"));
    QCOMPARE(forms().loadedCount(), 2);
  }

  void officeButtonShowsTheOfficeLauncher() {
    Form11& desktop = forms().show<Form11>();
    QTest::mouseClick(control<QPushButton>(&desktop, "Command6"), Qt::LeftButton);
    auto* launcher = forms().loaded<orlin::accessories::Form12>();
    QVERIFY(launcher && launcher->isVisible());
    // The launcher opens beside the desktop, which stays visible.
    QVERIFY(desktop.isVisible());
  }

  void browserButtonShowsTheBrowserByName() {
    // The registration must come before the click, since the button loads the browser only by its
    // registered name.
    forms().registerForm(QStringLiteral("frmBrowser"), [] { return new Stand; });
    Form11& desktop = forms().show<Form11>();
    QTest::mouseClick(control<QPushButton>(&desktop, "Command7"), Qt::LeftButton);
    QVERIFY(forms().isLoaded(QStringLiteral("frmBrowser")));
  }

  // The menu bar in order, with captions and shortcuts.
  void menuBar() {
    Form11& desktop = forms().show<Form11>();
    QStringList entries;
    // A std::function rather than a plain lambda, because walk calls itself for each submenu. Each
    // level adds two spaces of indent, and a shortcut follows a tab: for example, "
    // &Quit\tCtrl+Q".
    const std::function<void(const QList<QAction*>&, const QString&)> walk =
        [&](const QList<QAction*>& actions, const QString& indent) {
          for (QAction* entry : actions) {
            entries << indent + entry->text() +
                           (entry->shortcut().isEmpty()
                                ? QString()
                                : QLatin1Char('\t') + entry->shortcut().toString());
            if (entry->menu()) walk(entry->menu()->actions(), indent + QLatin1String("  "));
          }
        };
    walk(desktop.menuBar()->actions(), QString());
    const QStringList expected{"&Orlin Menu",
                               "  &About Orlin System",
                               "  About this &computer\tCtrl+A",
                               "  Services",
                               "    &Settara",
                               "    Command &prompt",
                               "    System &Profiler",
                               "  &Quit\tCtrl+Q",
                               "&File",
                               "  &Print Desktop\tCtrl+P",
                               "  &Shutdown",
                               "&Edit",
                               "  &Copy a file",
                               "&View",
                               "  Hide desktop icons",
                               "  Show desktop icons",
                               "&Help",
                               "  Orlin System &Help\tF1"};
    QCOMPARE(entries, expected);
  }

  // The shortcuts act while the notes area has the focus.
  void shortcutsActFromTheNotesArea() {
    Form11& desktop = forms().show<Form11>();
    QVERIFY(QTest::qWaitForWindowActive(&desktop));
    auto* notes = control<orlin::TextBox>(&desktop, "btext");
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("notes"));
    // Ctrl+P prints the desktop image even while the notes area has the focus.
    QTest::keySequence(&desktop, QKeySequence(QStringLiteral("Ctrl+P")));
    QCOMPARE(program->host().images.size(), 1);
    QTest::keySequence(&desktop, QKeySequence(QStringLiteral("Ctrl+A")));
    // Ctrl+A opens the about window instead of selecting the typed notes.
    QVERIFY(!notes->textCursor().hasSelection());
    auto* about = forms().loaded<orlin::utilities::Form1>();
    QVERIFY(about && about->isVisible());
    // The desktop is made active again so that Ctrl+Q reaches it rather than the about window.
    desktop.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&desktop));
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    QTest::keySequence(&desktop, QKeySequence(QStringLiteral("Ctrl+Q")));
    // Quitting ends the program once and unloads every window.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
  }

  // The Tab key takes the focus out of the notes area and Shift+Tab brings
  // it back, as in the suite's other windows; neither types into the notes.
  void tabKeyLeavesTheNotesArea() {
    Form11& desktop = forms().show<Form11>();
    QVERIFY(QTest::qWaitForWindowActive(&desktop));
    auto* notes = control<orlin::TextBox>(&desktop, "btext");
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Tab);
    // Tab must move the focus to a button rather than insert a tab character.
    QVERIFY(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), notes);
    // Neither key typed anything into the notes.
    QCOMPARE(notes->text(), QString());
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Desktop)
#include "tst_desktop.moc"
