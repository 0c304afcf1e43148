// The runtime's controls and design properties: the guarded text box, menu
// shortcuts that win over a text box's own keys, colours, fonts, names.
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "runtime/Design.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/TextBox.h"
#include "runtime/Units.h"

using orlin::TextBox;

namespace {

class Notes : public orlin::Form {
  Q_OBJECT
 public:
  Notes() {
    setCentralWidget(new QWidget);
    box = new TextBox(centralWidget());
    box->setObjectName(QStringLiteral("btext"));
    box->setGeometry(0, 0, 200, 100);
    about = menuBar()->addMenu(QStringLiteral("&Menu"))->addAction(QStringLiteral("About"));
    about->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    resize(200, 100);
  }
  TextBox* box;
  QAction* about;
};

}  // namespace

class tst_Controls : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void pasteWithNothingOnTheClipboardIsIgnored() {
    TextBox box;
    box.setPlainText(QStringLiteral("kept"));
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setMimeData(new QMimeData);
    box.selectAll();
    box.paste();
    QCOMPARE(box.toPlainText(), QStringLiteral("kept"));
  }

  // Typing or pasting past the limit keeps the first maxLength characters and
  // drops only what does not fit.
  void maxLengthKeepsWhatIsThere_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    QTest::newRow("typed at the end") << "abcdefgh" << 8 << "xyz"
                                      << "abcdefghxy";
    QTest::newRow("pasted in the middle") << "abcdefgh" << 2 << "XYZ"
                                          << "abXYcdefgh";
    QTest::newRow("full") << "abcdefghij" << 10 << "x"
                          << "abcdefghij";
  }
  void maxLengthKeepsWhatIsThere() {
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    TextBox box;
    box.setMaxLength(10);
    box.setPlainText(before);
    QTextCursor at = box.textCursor();
    at.setPosition(cursor);
    box.setTextCursor(at);
    QApplication::clipboard()->setText(inserted);
    box.paste();
    QCOMPARE(box.toPlainText(), after);
    box.setPlainText(before);
    QTextCursor again = box.textCursor();
    again.setPosition(cursor);
    box.setTextCursor(again);
    QTest::keyClicks(&box, inserted);
    QCOMPARE(box.toPlainText(), after);
  }

  // Ctrl+A in the text box runs the window's menu entry, not Select All.
  void menuShortcutWinsOverTextBoxKeys() {
    Notes& notes = orlin::forms().show<Notes>();
    QVERIFY(QTest::qWaitForWindowActive(&notes));
    notes.box->setPlainText(QStringLiteral("notes"));
    notes.box->setFocus();
    QSignalSpy triggered(notes.about, &QAction::triggered);
    QTest::keySequence(&notes, QKeySequence(QStringLiteral("Ctrl+A")));
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!notes.box->textCursor().hasSelection());
  }

  void designProperties() {
    QWidget root;
    auto* label = new orlin::Label(&root);
    label->setProperty("backColor", QStringLiteral("&H00E0E0E0&"));
    label->setProperty("foreColor", QStringLiteral("&H00C00000&"));
    label->setProperty("vbFont", QStringLiteral("MS Sans Serif, 24, bold"));
    auto* box = new TextBox(&root);
    box->setObjectName(QStringLiteral("btext"));
    auto* button = new QPushButton(QStringLiteral("&Quit"), &root);
    auto* caption = new orlin::Label(&root);
    caption->setText(QStringLiteral("&Notes && more:"));
    caption->setBuddy(box);
    auto* picture = new orlin::Label(&root);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setToolTip(QStringLiteral("Sound settings"));
    auto* unlabelled = new QLineEdit(&root);
    unlabelled->setObjectName(QStringLiteral("Text2"));
    orlin::design::apply(&root);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0xC0));
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->font().pixelSize(), 32);
    QVERIFY(label->font().bold());
    // Screen readers: the label standing for a box names it; a picture reads
    // its tooltip; nothing reads an internal name.
    QCOMPARE(box->accessibleName(), QStringLiteral("Notes & more"));
    QCOMPARE(picture->accessibleName(), QStringLiteral("Sound settings"));
    QVERIFY(button->accessibleName().isEmpty());
    QVERIFY(unlabelled->accessibleName().isEmpty());
  }

  // Pictures are drawn at the screen's density, at their design size.
  void picturesAreSharpOnDenseScreens() {
    const QPixmap picture = orlin::design::pixmap(QStringLiteral(":/cursors/orlin.svg"), 2.0);
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), QSize(64, 64));
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(32, 32));
  }

  void colours_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("light grey") << "&H00E0E0E0&" << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("navy") << "&H00800000&" << QColor(0, 0, 0x80);
    QTest::newRow("red byte first") << "&H000000FF&" << QColor(0xFF, 0, 0);
    QTest::newRow("window text") << "&H80000008&" << QApplication::palette().color(QPalette::Text);
    QTest::newRow("malformed") << "E0E0E0" << QColor();
  }
  void colours() {
    QFETCH(QString, written);
    QFETCH(QColor, colour);
    QCOMPARE(orlin::vbColor(written), colour);
  }

  void labelClickIsPressAndReleaseOverIt() {
    orlin::Label label;
    label.resize(50, 20);
    QSignalSpy clicks(&label, &orlin::Label::Click);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(80, 5));
    QCOMPARE(clicks.count(), 1);
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Controls)
#include "tst_controls.moc"
