// The office launcher and the word processor: opening windows, the editor's
// commands and shortcuts, and reading "document.txt" whatever lies there.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <utility>

#include "Controls.h"
#include "Files.h"
#include "OpenWatch.h"
#include "TestMain.h"
#include "accessories/Form12.h"
#include "accessories/Form13.h"
#include "accessories/Form18.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/TextBox.h"

using orlin::forms;
using orlin::TextBox;
using orlin::accessories::Form12;
using orlin::accessories::Form13;
using orlin::accessories::Form18;

using orlin::testing::control;
using orlin::testing::writeFile;

namespace {

// A relative name, so it resolves inside the fresh temporary folder that init makes current; every
// test reads and writes its own document there.
const QString kDocument = QStringLiteral("document.txt");
// Compared whole against the message that Ctrl+A raises in the word processor.
const QString kAbout =
    QStringLiteral("Orlin Office, version 2.0. Copyright \u00A9 2002 Dunmere Software");

// A document of many CR LF ended lines, and the text the editor shows for it.
std::pair<QByteArray, QString> largeDocument(const char* word) {
  QByteArray bytes;
  QString text;
  // 20000 lines make the file large enough that the editor is still filling right after Open; the
  // large-document test checks filling() at that point.
  for (int line = 0; line < 20000; ++line) {
    const QByteArray words =
        QByteArray(word) + ' ' + QByteArray::number(line) + " \xC3\xA9t\xC3\xA9";
    bytes += words + "\r\n";
    // Decoding each line from UTF-8 turns the non-ASCII bytes into the characters the editor is
    // expected to show.
    text += QString::fromUtf8(words) + QLatin1Char('\n');
  }
  return {bytes, text};
}

// Everything a change to "document.txt" would alter, read without following
// a link and without reading large files whole.
QString describe(const QString& name) {
  // The link test comes first, so a link is described by its target and never by what lies behind
  // it. A loop or a dangling link therefore describes the same for as long as the link itself is
  // unchanged.
  const QFileInfo info(name);
  if (info.isSymLink()) return QStringLiteral("link to ") + info.symLinkTarget();
  if (!info.exists()) return QStringLiteral("missing");
  if (info.isDir()) return QStringLiteral("folder of %1 entries").arg(QDir(name).count());
  // Pipes, devices and sockets stop here, so describe never opens them.
  if (!info.isFile()) return QStringLiteral("special file");
  // Size, permission bits in hex and modification time in milliseconds: a write, a chmod or a
  // touch each alters the string.
  QString text = QStringLiteral("file of %1 bytes, mode %2, changed %3")
                     .arg(info.size())
                     .arg(int(info.permissions()), 0, 16)
                     .arg(info.lastModified().toMSecsSinceEpoch());
  QFile file(name);
  // Content is added only for files under 4096 bytes, and the open is tried only after the size
  // check passes. A file that cannot be opened, such as the write-only row, is described without
  // its bytes.
  if (info.size() < 4096 && file.open(QIODevice::ReadOnly))
    text += QStringLiteral(": ") + QString::fromLatin1(file.readAll().toHex());
  return text;
}

}  // namespace

class tst_Office : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each test gets a new program and a new folder; the optionals let every test start from
  // nothing.
  void init() {
    program.emplace();
    folder.emplace();
    QVERIFY(folder->isValid());
    // Making the folder current is what makes kDocument and the other relative names land inside
    // it.
    QVERIFY(QDir::setCurrent(folder->path()));
  }
  // The program goes first, so its windows close before the folder they may still reference is
  // removed.
  void cleanup() {
    program.reset();
    // Leaving the folder before it is deleted.
    QDir::setCurrent(QDir::tempPath());
    if (folder) {
      // Some rows make the folder read-only or the document write-only; owner access is restored
      // so that QTemporaryDir can remove them.
      QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      QFile::setPermissions(folder->filePath(kDocument), QFile::ReadOwner | QFile::WriteOwner);
    }
    folder.reset();
  }

  // The launcher's word button unloads the launcher and shows a frameless word processor with the
  // editor focused.
  void wordButtonReplacesTheLauncherWithTheWordProcessor() {
    Form12& launcher = forms().show<Form12>();
    QVERIFY(QTest::qWaitForWindowActive(&launcher));
    // The button's access key is the r of "Orlin".
    QTest::keyClick(&launcher, Qt::Key_R, Qt::AltModifier);
    // A button pressed by its access key shows itself pressed for a moment first.
    QTRY_VERIFY(!forms().isLoaded<Form12>());
    // loaded() gives a pointer, so the check against null comes before anything is used.
    Form13* word = forms().loaded<Form13>();
    QVERIFY(word && word->isVisible());
    QVERIFY(word->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(QTest::qWaitForWindowActive(word));
    QCOMPARE(QApplication::focusWidget(), control(word, "Text1"));

    // A fresh launcher brings back the same word processor, text and all.
    QTest::keyClicks(control(word, "Text1"), QStringLiteral("draft"));
    // The first launcher was unloaded, so this show builds a fresh one; its word button must reuse
    // the loaded editor window.
    QTest::mouseClick(control(&forms().show<Form12>(), "Command1"), Qt::LeftButton);
    // An equal pointer means the word processor was not rebuilt, so its typed text survives.
    QCOMPARE(forms().loaded<Form13>(), word);
    QCOMPARE(control<TextBox>(word, "Text1")->text(), QStringLiteral("draft"));
  }

  void sketchButtonPressedTwiceShowsOneSketchPad() {
    Form12& launcher = forms().show<Form12>();
    // Command3 is the sketch button; the second click must not build a second pad.
    QTest::mouseClick(control(&launcher, "Command3"), Qt::LeftButton);
    Form18* sketch = forms().loaded<Form18>();
    QVERIFY(sketch && sketch->isVisible());
    QTest::mouseClick(control(&launcher, "Command3"), Qt::LeftButton);
    QCOMPARE(forms().loaded<Form18>(), sketch);
    QVERIFY(launcher.isVisible());
    // Exactly two forms are loaded, the launcher and one pad, so the button neither hides the
    // launcher nor duplicates the pad.
    QCOMPARE(forms().loadedCount(), 2);
  }

  void messages_data() {
    QTest::addColumn<bool>("fromWordProcessor");
    QTest::addColumn<QString>("text");
    QTest::newRow("launcher's &About") << false << "Orlin Office, version 2";
    QTest::newRow("Ctrl+A in the editor") << true << kAbout;
  }
  // One row clicks the launcher's Label2, the other sends Ctrl+A to the editor; either way exactly
  // one message with a fixed title is raised.
  void messages() {
    QFETCH(bool, fromWordProcessor);
    QFETCH(QString, text);
    if (fromWordProcessor) {
      TextBox* editor = openEditor(QStringLiteral("some text"));
      // Ctrl+A is expected to raise the About message rather than act as select-all.
      QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+A")));
      // The About message instead of selecting the text.
      QVERIFY(!editor->textCursor().hasSelection());
    } else {
      QTest::mouseClick(control<orlin::Label>(&forms().show<Form12>(), "Label2"), Qt::LeftButton);
    }
    // The host collects every message box raised, so the count also proves no extra box appeared.
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].title, QStringLiteral("Orlin Vestra"));
    QCOMPARE(program->host().messages[0].text, text);
  }

  void quitEndsTheProgram_data() {
    QTest::addColumn<bool>("fromWordProcessor");
    QTest::newRow("launcher's &Quit") << false;
    QTest::newRow("Ctrl+Q in the editor") << true;
  }
  void quitEndsTheProgram() {
    QFETCH(bool, fromWordProcessor);
    // The sketch pad is shown first, so Quit has another window to close besides its own.
    forms().show<Form18>();
    // The spy is attached before Quit so the single ended signal is caught.
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    if (fromWordProcessor)
      QTest::keySequence(openEditor(QString()), QKeySequence(QStringLiteral("Ctrl+Q")));
    else
      QTest::mouseClick(control(&forms().show<Form12>(), "Command2"), Qt::LeftButton);
    // One ended signal and no loaded forms: Quit closes every window, the pad included.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
  }

  // New and Save both empty the editor; neither writes anything.
  void newAndSaveClearWithoutWriting_data() {
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("New") << "Ctrl+N";
    QTest::newRow("Save") << "Ctrl+S";
  }
  // The document is written before the editor opens, and described before any key, so any write by
  // New or Save would change the description.
  void newAndSaveClearWithoutWriting() {
    QFETCH(QString, shortcut);
    writeFile(kDocument, "on disk\n");
    const QString before = describe(kDocument);
    TextBox* editor = openEditor(QString());
    QTest::keyClicks(editor, QStringLiteral("typed"));
    QTest::keySequence(editor, QKeySequence(shortcut));
    QCOMPARE(editor->text(), QString());
    QCOMPARE(describe(kDocument), before);
    // The folder holds only the document: no backup, temporary or hidden file was made.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{kDocument});
    // Open brings back what the file holds.
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(editor->text(), QStringLiteral("on disk\n"));
  }

  // The editor is its window's only control, so the Tab key types a tab
  // rather than moving the focus.
  void editorTakesTheTabKey() {
    TextBox* editor = openEditor(QString());
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(editor->text(), QStringLiteral("\t"));
    QCOMPARE(QApplication::focusWidget(), editor);
  }

  // With no document present, Open creates an empty file, empties the editor and reports success
  // once.
  void openCreatesAMissingDocumentEmpty() {
    TextBox* editor = openEditor(QStringLiteral("typed"));
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
    // Only the part before the first comma is compared, because mode and time depend on umask and
    // the clock.
    QCOMPARE(describe(kDocument).section(QLatin1Char(','), 0, 0),
             QStringLiteral("file of 0 bytes"));
    QCOMPARE(editor->text(), QString());
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].text, QStringLiteral("Document loaded"));
  }

  void openTwiceShowsTheSameText() {
    writeFile(kDocument, "first\nsecond");
    const QString before = describe(kDocument);
    TextBox* editor = openEditor(QString());
    // The second Open must replace the text, not append to it.
    for (int i = 0; i < 2; ++i) {
      QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
      QCOMPARE(editor->text(), QStringLiteral("first\nsecond"));
    }
    // Each Open raises exactly one message.
    QCOMPARE(program->host().messages.size(), 2);
    // Reading twice leaves the file as it was, modification time included.
    QCOMPARE(describe(kDocument), before);
  }

  void copyTakesTheWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    // Only the first 5 characters are selected, yet the whole text must be copied; in the empty
    // row the clipboard must become empty.
    QTest::newRow("with a selection") << "alpha beta\ngamma" << 5;
    QTest::newRow("empty editor") << "" << 0;
  }
  void copyTakesTheWholeText() {
    QFETCH(QString, text);
    QFETCH(int, selected);
    TextBox* editor = openEditor(text);
    QTextCursor cursor = editor->textCursor();
    // The cursor is anchored at 0 and moved to `selected` with KeepAnchor, making the selection
    // [0, selected).
    cursor.setPosition(0);
    cursor.setPosition(selected, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    // Presetting the host clipboard means the empty row fails if Copy leaves it untouched.
    program->host().clipboard = QStringLiteral("from before");
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(program->host().clipboard, text);
  }

  void pasteDoesNothing() {
    TextBox* editor = openEditor(QStringLiteral("kept"));
    // The system clipboard holds text, so a working paste would visibly change "kept".
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+V")));
    // The menu action is triggered directly as well as through the shortcut, covering both paths.
    control<QAction>(editor->window(), "mpaste")->trigger();
    QCOMPARE(editor->text(), QStringLiteral("kept"));
    // The tools menu exists but holds no actions.
    QVERIFY(control<QMenu>(editor->window(), "mtools")->actions().isEmpty());
  }

  // A large document shows at once and fills the editor from the event loop;
  // whatever is done before it is all there acts on the whole text.
  void largeDocumentIsWholeWhileItFills_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("copy") << "copy";
    QTest::newRow("print") << "print";
    QTest::newRow("type") << "type";
    QTest::newRow("open another") << "open another";
    QTest::newRow("new") << "new";
  }
  void largeDocumentIsWholeWhileItFills() {
    QFETCH(QString, action);
    // The document is long enough to be still filling when each action runs.
    const auto [bytes, text] = largeDocument("line");
    writeFile(kDocument, bytes);
    TextBox* editor = openEditor(QString());
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
    // filling() must still be true here, so every branch acts before the rest of the text has
    // arrived from the event loop.
    QVERIFY(editor->filling());
    QString expected = text;
    if (action == QLatin1String("copy")) {
      QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+C")));
      // Copy in the middle of the fill still gives the whole document.
      QCOMPARE(program->host().clipboard, text);
    } else if (action == QLatin1String("print")) {
      QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+P")));
      QCOMPARE(program->host().documents.size(), 1);
      // Printing mid-fill sends one document whose first run holds the whole text.
      QCOMPARE(program->host().documents[0].runs[0].text, text);
    } else if (action == QLatin1String("type")) {
      QTest::keyClicks(editor, QStringLiteral("typed "));
      // The keys land at the cursor, which is at the start, so they precede the whole document.
      expected = QStringLiteral("typed ") + text;
      QCOMPARE(editor->text(), expected);
    } else if (action == QLatin1String("open another")) {
      // A second large document opened during the fill must replace the first with none of its
      // remaining lines.
      const auto [otherBytes, otherText] = largeDocument("other");
      writeFile(kDocument, otherBytes);
      QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
      expected = otherText;
    } else {
      QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+N")));
      expected.clear();
    }
    // This check runs while the fill may still be going; the checks after the wait repeat it.
    QCOMPARE(editor->text(), expected);
    // QTRY_VERIFY spins the event loop until the fill ends or the timeout passes.
    QTRY_VERIFY(!editor->filling());
    // Both views of the text must agree after the fill; a queued fill left from the first document
    // would add to them.
    QCOMPARE(editor->toPlainText(), expected);
    QCOMPARE(editor->text(), expected);
  }

  // A document that is one long line of several megabytes: Copy gives back
  // exactly the file's text, before and after keys typed into it.
  void oneLineDocumentStaysExact() {
    const QByteArray words =
        "The quick brown fox jumps over the lazy dog; \xC3\xA9t\xC3\xA9 \xE2\x82\xAC "
        "\xF0\x9F\x98\x80 42.";
    // The phrase repeats 3,000,000 / words.size() times with no line break, followed by "xy",
    // 20000 z's and "END": one line of about 3 MB.
    QByteArray bytes =
        words.repeated(3 * 1000 * 1000 / words.size()) + "xy" + QByteArray(20000, 'z') + "END";
    writeFile(kDocument, bytes);
    const QString text = QString::fromUtf8(bytes);
    TextBox* editor = openEditor(QString());
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+C")));
    // The sizes are compared first so a failure reports two lengths; QVERIFY with == then avoids
    // printing megabytes of text.
    QCOMPARE(program->host().clipboard.size(), text.size());
    QVERIFY(program->host().clipboard == text);
    // The fill must end before typing, so the keys act on the complete text.
    QTRY_VERIFY(!editor->filling());
    // k goes at the start. Ctrl+End and Backspace then remove the last character, so "...END"
    // becomes "...EN"; hence 'k' + text.chopped(1).
    QTest::keyClick(editor, Qt::Key_K);
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+End")));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+C")));
    QVERIFY(program->host().clipboard == QLatin1Char('k') + text.chopped(1));
    // Only the Open message was raised: typing and Copy add none.
    QCOMPARE(program->host().messages.size(), 1);
  }

  // Documents of every shape open whole, take keys where the user puts
  // them, and copy back exactly; none costs the editor a block per line.
  void documentShapesOpenWhole_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray prose =
        "The quick brown fox; \xD7\xA9\xD6\xB8\xD7\x81\xD7\x9C\xD7\x95\xD6\xB9\xD7\x9D caf"
        "e\xCC\x81 ";
    // 300000 line breaks alone. The next rows are short lines with LF or CR LF, one long line, a
    // single base letter followed by 150000 copies of a two-byte sequence, and tabbed lines.
    QTest::newRow("line ends") << QByteArray(300000, '\n');
    QTest::newRow("two-character lines") << QByteArray("ab\n").repeated(100000);
    QTest::newRow("CR LF two-character lines") << QByteArray("ab\r\n").repeated(80000);
    QTest::newRow("one line") << prose.repeated(300000 / prose.size());
    QTest::newRow("combining marks") << "e" + QByteArray("\xCC\x81").repeated(150000);
    QTest::newRow("right-to-left text with tabs")
        << QByteArray("\xD7\x90\xD7\x91\t\xD7\x92 \xD7\x93\t42\n").repeated(20000);
  }
  void documentShapesOpenWhole() {
    QFETCH(QByteArray, bytes);
    writeFile(kDocument, bytes);
    // The expected text folds CR LF to LF, as the editor shows it.
    const QString text =
        QString::fromUtf8(bytes).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    TextBox* editor = openEditor(QString());
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
    QTRY_VERIFY(!editor->filling());
    QVERIFY(editor->text() == text);
    // The bound is 2, plus one block per 50 line breaks, plus one per 500 characters. The "line
    // ends" row allows 2 + 6000 + 600 = 6602 blocks for 300001 lines; the failure message prints
    // the real count.
    QVERIFY2(editor->blockCount() <= 2 + text.count(QLatin1Char('\n')) / 50 + text.size() / 500,
             qPrintable(QString::number(editor->blockCount())));
    // j at the start and k at the end prove the keys go where the cursor is put, even in a file
    // without line breaks.
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+End")));
    QTest::keyClick(editor, Qt::Key_K);
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+Home")));
    QTest::keyClick(editor, Qt::Key_J);
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+C")));
    QVERIFY(program->host().clipboard == QLatin1Char('j') + text + QLatin1Char('k'));
  }

  void printingTheText_data() {
    QTest::addColumn<QString>("text");
    // An empty editor still prints one document with one run of empty text.
    QTest::newRow("empty editor prints one empty line") << "";
    QTest::newRow("its own line breaks") << "first\nsecond";
  }
  void printingTheText() {
    QFETCH(QString, text);
    TextBox* editor = openEditor(text);
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+P")));
    // The host records each printed document as runs of text with a font size.
    const auto& documents = program->host().documents;
    QCOMPARE(documents.size(), 1);
    QCOMPARE(documents[0].runs.size(), 1);
    QCOMPARE(documents[0].runs[0].text, text);
    QCOMPARE(documents[0].runs[0].fontSize, orlin::Printer::kDefaultFontSize);
    // Printing leaves the editor's text as it was.
    QCOMPARE(editor->text(), text);
  }

  // Whatever lies at "document.txt", Open gives one message and leaves the
  // file as it was; the editor keeps its text unless the document is shown.
  // What is not a plain file is never even opened: opening a pipe waits for
  // a writer, opening a serial device resets the board behind it.
  void documentsOfEveryKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");  // null: the editor keeps its text

    // A null QString, distinct from an empty one, marks the rows where the editor keeps its text.
    const QString notShown;
    QTest::newRow("folder") << "folder" << QByteArray()
                            << "\"document.txt\" is a folder, not a document." << notShown;
    // The link points at its own name, so resolving it loops.
    QTest::newRow("link loop")
        << "link:document.txt" << QByteArray()
        << "Could not open \"document.txt\": Too many levels of symbolic links." << notShown;
    // The target name is relative and absent; the test later checks that Open did not create it.
    QTest::newRow("dangling link")
        << "link:elsewhere.txt" << QByteArray()
        << "\"document.txt\" is a link to a file that does not exist; it was "
           "left as it is."
        << notShown;
    // The document is left missing, and the folder's write permission is removed further down.
    QTest::newRow("missing in a read-only folder")
        << "read-only folder" << QByteArray()
        << "Could not create \"document.txt\": Permission denied." << notShown;
    // The file holds data but is later made write-only for its owner.
    QTest::newRow("unreadable") << "unreadable" << QByteArray("secret")
                                << "Could not open \"document.txt\": Permission denied."
                                << notShown;
    // Root reads any file; reading this one fails for everybody.
    QTest::newRow("read fails") << "link:/proc/self/mem" << QByteArray()
                                << "Could not read \"document.txt\": Input/output error."
                                << notShown;
    QTest::newRow("pipe") << "pipe" << QByteArray()
                          << "\"document.txt\" is not a plain file, so it was not opened."
                          << notShown;
    QTest::newRow("device") << "device" << QByteArray()
                            << "\"document.txt\" is not a plain file, so it was not opened."
                            << notShown;
    QTest::newRow("socket") << "socket" << QByteArray()
                            << "\"document.txt\" is not a plain file, so it was not opened."
                            << notShown;
    // 33554433 is 32 × 1024 × 1024 + 1, one byte past the limit.
    QTest::newRow("one byte over 32 MiB")
        << "sparse:33554433" << QByteArray()
        << "\"document.txt\" is larger than 32 MiB, the largest document that opens here."
        << notShown;
    // "a\n" repeated 16 × 1024 × 1024 times is exactly 33554432 bytes, which still loads.
    QTest::newRow("exactly 32 MiB")
        << "file" << QByteArray("a\n").repeated(16 * 1024 * 1024) << "Document loaded"
        << QStringLiteral("a\n").repeated(16 * 1024 * 1024);
    QTest::newRow("300 MB")
        << "sparse:300000000" << QByteArray()
        << "\"document.txt\" is larger than 32 MiB, the largest document that opens here."
        << notShown;
    // The explicit length 9 keeps the NUL inside the array instead of ending it.
    QTest::newRow("NUL bytes")
        << "file" << QByteArray("text\0more", 9)
        << "\"document.txt\" holds binary data (NUL bytes), not text, so it was not opened."
        << notShown;
    // These bytes are not valid UTF-8; the expected text shows how they must be read, CR LF folded
    // to LF.
    QTest::newRow("Windows-1252") << "file" << QByteArray("caf\xE9 \x80 5\r\n") << "Document loaded"
                                  << QStringLiteral("caf\u00E9 \u20AC 5\n");
    // The leading BOM bytes must not appear in the shown text.
    QTest::newRow("UTF-8 with BOM") << "file" << QByteArray("\xEF\xBB\xBFna\xC3\xAFve")
                                    << "Document loaded" << QStringLiteral("na\u00EFve");
    QTest::newRow("CR LF") << "file" << QByteArray("one\r\ntwo\r\n\r\nthree") << "Document loaded"
                           << "one\ntwo\n\nthree";
    // Control bytes are shown unchanged, not filtered.
    QTest::newRow("control bytes")
        << "file" << QByteArray("bell\x07 esc\x1B[2J tab\t.") << "Document loaded"
        << "bell\x07 esc\x1B[2J tab\t.";
  }
  void documentsOfEveryKind() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // -1 means no socket was made. The guard closes the socket on every exit, including a failed
    // QVERIFY or QSKIP return.
    int listening = -1;
    const auto closeSocket = qScopeGuard([&] {
      if (listening >= 0) ::close(listening);
    });
    if (kind == QLatin1String("folder")) {
      QVERIFY(QDir().mkdir(kDocument));
      // A file inside keeps the folder non-empty, so its description carries a real entry count.
      writeFile(kDocument + QStringLiteral("/inside"), "x");
    } else if (kind.startsWith(QLatin1String("link:"))) {
      // mid(5) drops "link:", leaving the link's target.
      QVERIFY(QFile::link(kind.mid(5), kDocument));
    } else if (kind == QLatin1String("pipe")) {
      QCOMPARE(::mkfifo(QFile::encodeName(kDocument).constData(), 0600), 0);
    } else if (kind == QLatin1String("device")) {
      // A node of the test's own where it may make one, so that nobody
      // else's opens count; else a link to a device.
      if (::mknod(QFile::encodeName(kDocument).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), kDocument));
    } else if (kind == QLatin1String("socket")) {
      // Binding the socket at the document's name creates a socket file there.
      listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // qstrncpy is bounded by sun_path and always terminates the copy.
      qstrncpy(address.sun_path, QFile::encodeName(kDocument).constData(), sizeof address.sun_path);
      QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else if (kind.startsWith(QLatin1String("sparse:"))) {
      QFile file(kDocument);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // mid(7) drops "sparse:"; resize extends the empty file to that size without writing its
      // bytes.
      QVERIFY(file.resize(kind.mid(7).toLongLong()));
    } else if (kind != QLatin1String("read-only folder")) {
      writeFile(kDocument, bytes);
    }
    // Permissions change after the document exists; root is skipped because it passes these checks
    // anyway.
    if (kind == QLatin1String("unreadable") || kind == QLatin1String("read-only folder")) {
      if (::geteuid() == 0) QSKIP("root reads and writes whatever the permissions");
      if (kind == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(kDocument, QFile::WriteOwner));
      else
        QVERIFY(QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Captured after all setup, so only Open itself can change it.
    const QString before = describe(kDocument);
    std::optional<orlin::testing::OpenWatch> watch;
    // Only these kinds are watched for any open at all; the rest may be opened, just not changed.
    if (QStringList{"folder", "pipe", "device", "socket"}.contains(kind)) {
      watch.emplace(kDocument);
      QVERIFY(watch->isValid());
    }

    // "unsaved words" shows whether Open replaced the text or kept it.
    TextBox* editor = openEditor(QStringLiteral("unsaved words"));
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+O")));
    if (watch) QVERIFY2(!watch->opened(), "the document was opened");

    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].text, message);
    // Rows that show nothing expect an error icon, loaded rows none.
    QCOMPARE(program->host().messages[0].icon,
             shown.isNull() ? orlin::MessageIcon::Error : orlin::MessageIcon::None);
    QCOMPARE(editor->text(), shown.isNull() ? QStringLiteral("unsaved words") : shown);
    QCOMPARE(describe(kDocument), before);
    // The dangling link must not lead Open to create its target.
    QVERIFY(!QFileInfo::exists(QStringLiteral("elsewhere.txt")));
    // The window goes on answering.
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+N")));
    // New and typing still work after any failed Open.
    QTest::keyClicks(editor, QStringLiteral("next"));
    QCOMPARE(editor->text(), QStringLiteral("next"));
  }

 private:
  // The word processor, active, with `text` in its focused editor.
  TextBox* openEditor(const QString& text) {
    // A helper returning a pointer cannot use QVERIFY, which returns void, so qFatal aborts
    // instead.
    Form13& word = forms().show<Form13>();
    if (!QTest::qWaitForWindowActive(&word)) qFatal("the word processor did not become active");
    auto* editor = control<TextBox>(&word, "Text1");
    editor->setText(text);
    // Focusing the editor makes it the focus widget that tests compare against.
    editor->setFocus();
    return editor;
  }

  // Reset in cleanup and rebuilt in init, so each test runs against its own host records.
  std::optional<orlin::testing::TestProgram> program;
  std::optional<QTemporaryDir> folder;
};

ORLIN_TEST_MAIN(tst_Office)
#include "tst_office.moc"
