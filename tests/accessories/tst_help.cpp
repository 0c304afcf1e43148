// The help window Form6: its fixed text, its scrolling, its lifecycle and
// its two labels.
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <optional>

#include "Controls.h"
#include "TestMain.h"
#include "accessories/Form6.h"
#include "accessories/Form7.h"
#include "runtime/Forms.h"
#include "runtime/TextBox.h"

using orlin::forms;
using orlin::TextBox;
using orlin::accessories::Form6;

using orlin::testing::control;

namespace {

// Each entry becomes one line of the expected text and each empty entry a blank line; trailing and
// doubled spaces inside entries are part of the exact text the window must hold.
const QStringList kHelpLines = {
    "Orlin System is very easy to use, use the menus to access certain features or click on "
    "buttons. ",
    "",
    "To open the tessary, go to where you installed Orlin System  and double click on "
    "\"Tessary.exe\", you will see a splash-screen, either click on the image or wait until it "
    "goes away and you see the Orlin Tessary desktop windows. You can launch \"About this "
    "computer\" from the start-menu or where you installed it, this process can be used to launch "
    "the other programs included with Orlin System.",
    "",
    "",
    "How to copy files:",
    "",
    "Go to edit-copy, then select the file you want to copy and, then select where you want it to "
    "be copied  to, and then click on the \" copy file to target directory button\" and your file "
    "is copied, repeat this process to copy more files.",
    "",
    "How to \"label\" the buttons:",
    "",
    "Go to File-Label, and select one of the following:",
    "Red- ctrl-r",
    "green- ctrl-g",
    "blue- ctrl-b",
    "yellow- ctrl-y",
    "Using Applications:  To open Orlin Print Center, click on Orlin HD:Applications: Print Center",
    "Orlin System Profiler-Orlin Menu-Orlin System Profiler or through Orlin HD, same for "
    "ZodoZevovo",
};

// Joins with newlines and adds one after the last entry, so the expected text ends in a newline;
// for example, entries "a", "" and "b" give "a\n\nb\n".
QString helpText() { return kHelpLines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }

}  // namespace

class tst_Help : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // A fresh program for every test, so loaded forms and recorded messages never carry over from
  // one test into the next.
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void helpTextIsExact() {
    Form6& help = forms().show<Form6>();
    QCOMPARE(control<TextBox>(&help, "Text1")->text(), helpText());
  }

  // The longest line stays one line, and the horizontal scroll bar reaches its end.
  void longestLineScrollsToItsEnd() {
    Form6& help = forms().show<Form6>();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto* text = control<TextBox>(&help, "Text1");
    // Block number 2 is the third entry of kHelpLines, the long paragraph about opening the
    // tessary; the line count of 1 shows it is not word-wrapped.
    const QTextBlock line3 = text->document()->findBlockByNumber(2);
    QCOMPARE(line3.layout()->lineCount(), 1);
    QTextCursor end(line3);
    end.movePosition(QTextCursor::EndOfBlock);
    // Before scrolling, the end of that line must lie past the viewport's right edge; otherwise
    // the scroll check below would pass without any scrolling.
    QVERIFY(text->cursorRect(end).left() > text->viewport()->width());
    text->horizontalScrollBar()->setValue(text->horizontalScrollBar()->maximum());
    const QRect shown = text->cursorRect(end);
    QVERIFY(shown.left() >= 0);
    QVERIFY(shown.left() < text->viewport()->width());
  }

  // Edits last while the window is loaded; the next window after closing
  // brings back the fixed text.
  void editsLastUntilTheWindowCloses() {
    Form6& help = forms().show<Form6>();
    auto* text = control<TextBox>(&help, "Text1");
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, QStringLiteral("my own line"));
    // Showing an already loaded Form6 returns the same window rather than a new one, so the typed
    // line must still be there.
    QCOMPARE(&forms().show<Form6>(), &help);
    QCOMPARE(text->text(), helpText() + QStringLiteral("my own line"));

    // Closing unloads the form, so the next show below builds a new window with the fixed text
    // again.
    QVERIFY(help.close());
    QVERIFY(!forms().isLoaded<Form6>());
    QCOMPARE(control<TextBox>(&forms().show<Form6>(), "Text1")->text(), helpText());
  }

  void quitEndsTheProgram() {
    // Form7 is loaded as well, so a loaded count of zero shows that Label2 unloads every form and
    // not just the help window.
    forms().show<orlin::accessories::Form7>();
    Form6& help = forms().show<Form6>();
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    QTest::mouseClick(control(&help, "Label2"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
  }

  void versionShowsTheMakersNotice() {
    Form6& help = forms().show<Form6>();
    QTest::mouseClick(control(&help, "Label3"), Qt::LeftButton);
    // The host records message boxes instead of showing them; the click on Label3 must add exactly
    // one and leave the help window visible.
    const auto& messages = program->host().messages;
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0].text.contains(QStringLiteral("1998-2002")));
    QCOMPARE(messages[0].title, QStringLiteral("Orlin Vestra"));
    QCOMPARE(messages[0].icon, orlin::MessageIcon::None);
    QVERIFY(help.isVisible());
  }

  void focusStartsInTheTextAndTabGoesToThePicture() {
    Form6& help = forms().show<Form6>();
    // Focus is only checked once the window is active; Tab then cycles Text1, Picture1, Text1, and
    // the final check proves the Tab keys typed nothing into the text.
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QCOMPARE(QApplication::focusWidget(), control(&help, "Text1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(&help, "Picture1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), control(&help, "Text1"));
    QCOMPARE(control<TextBox>(&help, "Text1")->text(), helpText());
  }

 private:
  // Held in an optional so that init and cleanup can build and destroy it around each test.
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Help)
#include "tst_help.moc"
