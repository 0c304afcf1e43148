// The shutdown dialog and the about box.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/TextBox.h"
#include "shell/Form11.h"
#include "shell/Form2.h"
#include "shell/frmAbout.h"

using orlin::forms;
using orlin::shell::Form11;
using orlin::shell::Form2;
using orlin::shell::frmAbout;
using orlin::testing::action;
using orlin::testing::control;

namespace {

// Left-clicks the push button with the given object name in the window.
void click(QWidget* window, const char* button) {
  QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// Opens the shutdown dialog the way a user does, through the desktop's menu command.
void openShutdown(Form11& desktop) { action(&desktop, "mnushut")->trigger(); }

}  // namespace

class tst_Shutdown : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // There is no init, because each test builds its own TestProgram. The about box rows need a
  // title and version given at construction.
  void cleanup() { program.reset(); }

  void shutdownEndsTheProgram() {
    program.emplace();
    Form11& desktop = forms().show<Form11>();
    forms().show<frmAbout>();
    openShutdown(desktop);
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    // Command1 ends the program once and unloads every window, including the about box left open.
    click(forms().loaded<Form2>(), "Command1");
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
  }

  // Restart hides and shows the desktop as it was, and keeps the dialog
  // loaded for the next Shutdown command.
  void restartKeepsTheDesktopAsItWas() {
    program.emplace();
    Form11& desktop = forms().show<Form11>();
    desktop.move(40, 60);
    const QPoint place = desktop.pos();
    QTest::keyClicks(control<orlin::TextBox>(&desktop, "btext"), QStringLiteral("notes"));
    // Hiding the icons first lets the test check that restart keeps that state: Frame1 is still
    // hidden afterwards.
    action(&desktop, "mnyvs")->trigger();
    openShutdown(desktop);
    Form2* dialog = forms().loaded<Form2>();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Shutdown"));
    click(dialog, "Command2");
    // Lets any queued work from the click run before the desktop's state is checked.
    QCoreApplication::processEvents();
    // Restart keeps the same desktop object rather than loading a new one, so its place and notes
    // survive.
    QCOMPARE(forms().loaded<Form11>(), &desktop);
    QVERIFY(desktop.isVisible());
    QVERIFY(!dialog->isVisible());
    QCOMPARE(desktop.pos(), place);
    QCOMPARE(control<orlin::TextBox>(&desktop, "btext")->text(), QStringLiteral("notes"));
    QVERIFY(!control<QWidget>(&desktop, "Frame1")->isVisible());
    openShutdown(desktop);
    // The dialog stays loaded, and the next Shutdown command shows that same instance again.
    QCOMPARE(forms().loaded<Form2>(), dialog);
    QVERIFY(dialog->isVisible());
  }

  void aboutBoxShowsTheRunningProgram_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("version");
    QTest::newRow("vestra") << "Orlin Vestra" << 11 << 20 << 9000 << "About Orlin Vestra"
                            << "Version 11.20.9000";
    QTest::newRow("settara") << "Orlin Settara " << 7 << 0 << 0 << "About Orlin Settara "
                             << "Version 7.0.0";
  }
  void aboutBoxShowsTheRunningProgram() {
    QFETCH(QString, title);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, caption);
    QFETCH(QString, version);
    // The caption is "About " followed by the title, trailing space included. The version label
    // reads major.minor.revision: for example, 7, 0 and 0 give "Version 7.0.0".
    program.emplace(title, orlin::Version{major, minor, revision});
    frmAbout& about = forms().show<frmAbout>();
    QCOMPARE(about.windowTitle(), caption);
    QCOMPARE(control<QLabel>(&about, "lblVersion")->text(), version);
    // The about box opens at a fixed place whichever program it describes.
    QCOMPARE(about.pos(), QPoint(157, 130));
  }

  void okUnloadsTheAboutBox() {
    program.emplace();
    forms().show<Form11>();
    frmAbout& about = forms().show<frmAbout>();
    // Showing the about box a second time returns the instance already loaded.
    QCOMPARE(&forms().show<frmAbout>(), &about);
    click(&about, "cmdOK");
    // OK unloads only the about box, and the desktop stays loaded.
    QVERIFY(!forms().isLoaded<frmAbout>());
    QVERIFY(forms().isLoaded<Form11>());
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Shutdown)
#include "tst_shutdown.moc"
