// The three text tools: ZodoZevovo (Form7), Print Center (frmprntcnr) and
// the toy command prompt (frmcmd).
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <optional>

#include "Controls.h"
#include "TestMain.h"
#include "accessories/Form7.h"
#include "accessories/frmcmd.h"
#include "accessories/frmprntcnr.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/TextBox.h"

using orlin::forms;
using orlin::TextBox;
using orlin::accessories::Form7;
using orlin::accessories::frmcmd;
using orlin::accessories::frmprntcnr;

using orlin::testing::control;

namespace {

// Any name other than the first two opens the prompt.
orlin::Form& open(const QString& window) {
  if (window == QLatin1String("Form7")) return forms().show<Form7>();
  if (window == QLatin1String("frmprntcnr")) return forms().show<frmprntcnr>();
  return forms().show<frmcmd>();
}

void paste(QWidget* box, const QString& text) {
  // Pasting goes through the system clipboard and the standard Paste key sequence.
  QGuiApplication::clipboard()->setText(text);
  QTest::keySequence(box, QKeySequence::Paste);
}

// Drops data on a text box as another program would, at the start of its text.
void drop(TextBox* box, QMimeData* data) {
  // A text edit receives drag events on its viewport, not on itself.
  QWidget* target = box->viewport();
  // (4, 4) is near the top-left corner, so the drop lands at the start of the text.
  const QPoint at(4, 4);
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A rejected drag stops here, leaving the box untouched.
  if (!enter.isAccepted()) return;
  QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &dropped);
}

}  // namespace

class tst_TextTools : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // Every change of the input, whatever its kind, shows the whole input.
  void promptMirrorsEveryChangeOfTheInput() {
    frmcmd& prompt = forms().show<frmcmd>();
    auto* input = control<TextBox>(&prompt, "Text1");
    auto* display = control<TextBox>(&prompt, "Text2");
    QTest::keyClicks(input, QStringLiteral("dir"));
    QCOMPARE(display->text(), QStringLiteral("dir"));
    QTest::keyClick(input, Qt::Key_Backspace);
    QCOMPARE(display->text(), QStringLiteral("di"));
    // Return adds a line break, and the display mirrors it too.
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(display->text(), QStringLiteral("di\n"));
    // The pasted text lands at the cursor after "di\n".
    paste(input, QStringLiteral("pasted words"));
    QCOMPARE(display->text(), QStringLiteral("di\npasted words"));
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    QCOMPARE(display->text(), QString());
    // The host records every program started; the prompt must start none.
    QCOMPARE(program->host().started.size(), 0);
  }

  // The display can be typed into; the next change of the input or "GO!"
  // replaces what was typed there.
  void typingIntoTheDisplayLastsUntilTheNextMirror() {
    frmcmd& prompt = forms().show<frmcmd>();
    auto* input = control<TextBox>(&prompt, "Text1");
    auto* display = control<TextBox>(&prompt, "Text2");
    QTest::keyClicks(input, QStringLiteral("ver"));
    // The cursor moves to the end so the display's own keys append.
    display->moveCursor(QTextCursor::End);
    QTest::keyClicks(display, QStringLiteral(" mine"));
    QCOMPARE(display->text(), QStringLiteral("ver mine"));
    // Command2 refills the display from the input, dropping " mine".
    QTest::mouseClick(control<QPushButton>(&prompt, "Command2"), Qt::LeftButton);
    QCOMPARE(display->text(), QStringLiteral("ver"));
    // A second click with nothing changed leaves the same text.
    QTest::mouseClick(control<QPushButton>(&prompt, "Command2"), Qt::LeftButton);
    QCOMPARE(display->text(), QStringLiteral("ver"));
    display->moveCursor(QTextCursor::End);
    QTest::keyClicks(display, QStringLiteral(" again"));
    // One more character in the input re-mirrors it, discarding " again".
    QTest::keyClicks(input, QStringLiteral("s"));
    QCOMPARE(display->text(), QStringLiteral("vers"));
  }

  // Whatever is typed or pasted is only shown: no program is started and no
  // file is touched.
  void promptRunsNothing_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("plain command") << "touch MARKER";
    QTest::newRow("command substitution") << "$(touch MARKER)";
    QTest::newRow("backticks") << "`touch MARKER`";
    QTest::newRow("chained") << "echo hi; touch MARKER && rm -rf KEEPDIR";
    QTest::newRow("piped") << "echo x | tee MARKER";
    QTest::newRow("redirected") << "echo x > MARKER";
    QTest::newRow("windows shell") << "cmd.exe /c echo x > MARKER";
    QTest::newRow("deletion") << "; rm -rf KEEPDIR";
    QTest::newRow("several lines") << "cd KEEPDIR\nrm -rf .\ntouch MARKER\n";
    // About 100000 characters on a single line.
    QTest::newRow("very long line")
        << QString(QStringLiteral("echo ").repeated(20000) + QStringLiteral(";touch MARKER"));
  }
  void promptRunsNothing() {
    QFETCH(QString, input);
    // A fresh folder per row; marker and keep are what a shell run of the input would create or
    // delete.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString marker = folder.filePath(QStringLiteral("marker"));
    const QString keep = folder.filePath(QStringLiteral("keep"));
    QVERIFY(QDir().mkdir(keep));
    QFile kept(keep + QStringLiteral("/file"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    // The placeholders become absolute paths inside that folder.
    input.replace(QStringLiteral("MARKER"), marker).replace(QStringLiteral("KEEPDIR"), keep);

    frmcmd& prompt = forms().show<frmcmd>();
    auto* box = control<TextBox>(&prompt, "Text1");
    // Only inputs over 1000 characters, here just the very long line, are pasted. The others are
    // typed line by line with a Return after each.
    const bool pasted = input.size() > 1000;
    if (pasted) {
      paste(box, input);
    } else {
      // A trailing "\n" splits off an empty last item that still gets a Return. "a\nb\n" thus
      // types a, Return, b, Return, Return, which is the input plus '\n'.
      for (const QString& line : input.split(QLatin1Char('\n'))) {
        QTest::keyClicks(box, line);
        QTest::keyClick(box, Qt::Key_Return);
      }
    }
    // Pressing GO! must still run nothing.
    QTest::mouseClick(control<QPushButton>(&prompt, "Command2"), Qt::LeftButton);

    QCOMPARE(control<TextBox>(&prompt, "Text2")->text(),
             pasted ? input : input + QLatin1Char('\n'));
    QCOMPARE(program->host().started.size(), 0);
    QVERIFY(!QFile::exists(marker));
    QVERIFY(QFile::exists(kept.fileName()));
    // The prompt stays open after GO!.
    QVERIFY(prompt.isVisible());
  }

  // "Quit" and "Q" end the program with every other window.
  void quitEndsTheProgram_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("ZodoZevovo Quit") << "Form7";
    QTest::newRow("prompt Q") << "frmcmd";
  }
  void quitEndsTheProgram() {
    QFETCH(QString, window);
    // All three windows are open, so Quit must close the other two as well.
    forms().show<Form7>();
    forms().show<frmprntcnr>();
    forms().show<frmcmd>();
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    // open() finds the window already shown; in both rows Command1 is the quit button.
    QTest::mouseClick(control<QPushButton>(&open(window), "Command1"), Qt::LeftButton);
    QCOMPARE(ended.count(), 1);
    // ending() stays true after the program has ended.
    QVERIFY(forms().ending());
    QCOMPARE(forms().loadedCount(), 0);
  }

  void printCenterPrintsItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("two lines") << "first line\nsecond line";
    QTest::newRow("empty text still sends a document") << "";
  }
  void printCenterPrintsItsText() {
    QFETCH(QString, text);
    frmprntcnr& center = forms().show<frmprntcnr>();
    auto* box = control<TextBox>(&center, "btext");
    box->setText(text);
    // Command1 prints the box's text without changing it or closing the window.
    QTest::mouseClick(control<QPushButton>(&center, "Command1"), Qt::LeftButton);
    const auto& documents = program->host().documents;
    QCOMPARE(documents.size(), 1);
    QCOMPARE(documents[0].runs.size(), 1);
    QCOMPARE(documents[0].runs[0].text, text);
    QCOMPARE(documents[0].runs[0].fontSize, orlin::Printer::kDefaultFontSize);
    QCOMPARE(box->text(), text);
    QVERIFY(center.isVisible());
  }

  void printCenterVersionShowsTwoBoxesInOrder() {
    frmprntcnr& center = forms().show<frmprntcnr>();
    QTest::mouseClick(control(&center, "Label2"), Qt::LeftButton);
    const auto& messages = program->host().messages;
    // Two message boxes, in this order.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].text, QStringLiteral("Orlin Print Center v 3.0"));
    QVERIFY(messages[1].text.contains(QStringLiteral("2002")));
    // Both boxes share the title and show no icon.
    for (const auto& message : messages) {
      QCOMPARE(message.title, QStringLiteral("Orlin Vestra"));
      QCOMPARE(message.icon, orlin::MessageIcon::None);
    }
  }

  // The memo takes text dropped from anywhere, files as their address; data
  // without text leaves it as it was.
  void memoTakesDroppedText_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("after");
    QTest::newRow("plain text") << "text/plain"
                                << "dropped words\nnote";
    QTest::newRow("rich text arrives plain") << "text/html"
                                             << "dropped words\nnote";
    // The file's URL is inserted as text with no line break before "note".
    QTest::newRow("file") << "text/uri-list"
                          << "file:///tmp/a file.txtnote";
    QTest::newRow("empty text") << "empty"
                                << "note";
  }
  void memoTakesDroppedText() {
    QFETCH(QString, format);
    QFETCH(QString, after);
    Form7& pad = forms().show<Form7>();
    auto* memo = control<TextBox>(&pad, "Text1");
    memo->setText(QStringLiteral("note"));
    QMimeData data;
    if (format == QLatin1String("text/plain")) {
      data.setText(QStringLiteral("dropped words\n"));
    } else if (format == QLatin1String("text/html")) {
      // The HTML data also carries plain text, and the expected result is that plain version.
      data.setHtml(QStringLiteral("<b>dropped</b> words<br>"));
      data.setText(QStringLiteral("dropped words\n"));
    } else if (format == QLatin1String("text/uri-list")) {
      data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a file.txt"))});
    } else {
      // Data carrying an empty text must leave "note" as it was.
      data.setText(QString());
    }
    drop(memo, &data);
    QCOMPARE(memo->text(), after);
  }

  // The description can not be changed but can be selected and copied.
  void descriptionIsReadOnlyButCopies() {
    Form7& pad = forms().show<Form7>();
    QVERIFY(QTest::qWaitForWindowActive(&pad));
    auto* description = control<TextBox>(&pad, "Text2");
    const QString text = QStringLiteral(
        "Orlin ZodoZevovo is a application for typing short notes. You can the copy and paste "
        "them into a word processor for future use.\n");
    description->setFocus();
    // Neither typing nor Backspace alters the read-only description.
    QTest::keyClicks(description, QStringLiteral("typed"));
    QTest::keyClick(description, Qt::Key_Backspace);
    QCOMPARE(description->text(), text);
    // Select-all and Copy still work, putting the whole text on the system clipboard.
    QTest::keySequence(description, QKeySequence::SelectAll);
    QTest::keySequence(description, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  // Where the focus starts when a window opens, and where Tab takes it.
  void focusOrder_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("ZodoZevovo") << "Form7" << QStringList{"Text1", "Text2", "Command1"};
    QTest::newRow("Print Center") << "frmprntcnr" << QStringList{"btext", "Command1"};
    QTest::newRow("prompt") << "frmcmd" << QStringList{"Text1", "Command2", "Command1", "Text2"};
  }
  void focusOrder() {
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    orlin::Form& form = open(window);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QStringList visited;
    // The loop runs order.size() + 1 times, so Tab must wrap back to the first control; Print
    // Center visits btext, Command1, btext.
    for (int i = 0; i <= order.size(); ++i) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      visited << focus->objectName();
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.first()});
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_TextTools)
#include "tst_texttools.moc"
