// The runtime's controls and design properties: the guarded text box, menu
// shortcuts that win over a text box's own keys, colours, fonts, names.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QResource>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <memory>
#include <optional>

#include "Accessibility.h"
#include "HostileNames.h"
#include "Pixels.h"
#include "TestMain.h"
#include "runtime/CaretRest.h"
#include "runtime/ComboBox.h"
#include "runtime/CommandButton.h"
#include "runtime/Design.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/Line.h"
#include "runtime/PictureButton.h"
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

// Counts the events of one type a widget receives.
class EventCounter : public QObject {
 public:
  EventCounter(QObject* watched, QEvent::Type type, int* count)
      : watched_(watched), type_(type), count_(count) {
    watched_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == watched_ && event->type() == type_) ++*count_;
    return false;
  }

 private:
  QObject* watched_;
  QEvent::Type type_;
  int* count_;
};

// `words` repeated to `size` characters, on one line.
QString longLine(const QString& words, qsizetype size) {
  return words.repeated(size / words.size() + 1).left(size);
}

// The most characters any block of the box holds.
int longestBlock(const TextBox& box) {
  int longest = 0;
  for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
    longest = qMax(longest, block.length() - 1);
  return longest;
}

// Drags text from elsewhere over the box and drops it on its lower right
// corner.
void dropText(TextBox* box, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPointF at(box->viewport()->width() - 2, box->viewport()->height() - 2);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &enter);
  QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box->viewport(), &drop);
}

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
    QCOMPARE(box.text(), after);
  }

  // A limit never keeps half of a character that takes two code units: the
  // first unit alone is no text any other program reads back.
  void maxLengthNeverSplitsAPair_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("set") << "set";
    QTest::newRow("limit lowered") << "lower";
    QTest::newRow("typed") << "type";
    QTest::newRow("pasted") << "paste";
  }
  void maxLengthNeverSplitsAPair() {
    QFETCH(QString, way);
    const QString face = QStringLiteral("\U0001F600");
    TextBox box;
    if (way == QLatin1String("lower")) {
      box.setText(QStringLiteral("abcdefghi") + face);
      box.setMaxLength(10);
    } else if (way == QLatin1String("set")) {
      box.setMaxLength(10);
      box.setText(QStringLiteral("abcdefghi") + face);
    } else {
      box.setMaxLength(10);
      box.setText(QStringLiteral("abcdefghi"));
      box.moveCursor(QTextCursor::End);
      if (way == QLatin1String("type")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, face);
        QApplication::sendEvent(&box, &press);
      } else {
        QApplication::clipboard()->setText(face);
        box.paste();
      }
    }
    QCOMPARE(box.text(), QStringLiteral("abcdefghi"));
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

  // The designs' faces are shown with installed fonts that are never wider
  // on average (a-z, A-Z) than the design's face: "MS Sans Serif" and
  // "Tahoma" average 6 px a letter at 11 px, Arial 0.5834 of its pixel size.
  void fontStandIns_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("average");
    QTest::newRow("default") << "MS Sans Serif" << 8.25 << "Liberation Sans" << 6.0;
    QTest::newRow("buttons") << "MS Sans Serif" << 9.75 << "Liberation Sans" << 6.0 * 13 / 11;
    QTest::newRow("titles") << "MS Sans Serif" << 24.0 << "Liberation Sans" << 6.0 * 32 / 11;
    QTest::newRow("Tahoma") << "Tahoma" << 15.75 << "DejaVu Sans" << 6.0 * 21 / 11;
    QTest::newRow("Arial") << "Arial" << 27.75 << "Liberation Sans" << 0.5834 * 37;
    QTest::newRow("unknown face") << "Wingdings" << 8.25 << "Liberation Sans" << 6.0;
  }
  void fontStandIns() {
    QFETCH(QString, design);
    QFETCH(double, points);
    QFETCH(QString, family);
    QFETCH(double, average);
    const QFont font = orlin::vbFont(design, points);
    QCOMPARE(QFontInfo(font).family(), family);
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const qreal measured = QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
    QVERIFY2(measured <= average, qPrintable(QStringLiteral("%1 px").arg(measured)));
    QVERIFY2(measured > average * 0.85, qPrintable(QStringLiteral("%1 px").arg(measured)));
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
    QCOMPARE(label->font(), orlin::vbFont(QStringLiteral("MS Sans Serif"), 24, true));
    QVERIFY(label->font().bold());
    // Screen readers: the label standing for a box names it; a picture reads
    // its tooltip; nothing reads an internal name.
    QCOMPARE(box->accessibleName(), QStringLiteral("Notes & more"));
    QCOMPARE(picture->accessibleName(), QStringLiteral("Sound settings"));
    QVERIFY(button->accessibleName().isEmpty());
    QVERIFY(unlabelled->accessibleName().isEmpty());
  }

  // A label's "&" marks its accelerator: it is neither shown nor read out, and
  // a label sized to its caption takes the caption's size without it. A label
  // given its caption only at run time reads that caption.
  void labelCaptions() {
    QWidget root;
    auto* quit = new orlin::Label(&root);
    quit->setObjectName(QStringLiteral("Label4"));
    quit->setText(QStringLiteral("&Quit"));
    quit->setProperty("autoSize", true);
    quit->move(40, 8);
    auto* status = new orlin::Label(&root);
    status->setObjectName(QStringLiteral("Label1"));
    orlin::design::apply(&root);
    QCOMPARE(quit->pos(), QPoint(40, 8));
    QCOMPARE(quit->size(), quit->fontMetrics().size(Qt::TextSingleLine, QStringLiteral("Quit")));
    QCOMPARE(orlin::testing::accessibleName(quit), QStringLiteral("Quit"));
    status->setText(QStringLiteral("Copying"));
    QCOMPARE(orlin::testing::accessibleName(status), QStringLiteral("Copying"));
  }

  // A drawing looks the same whether the build rendered it ahead of time (at
  // its own size, twice it, and as a large window icon) or it is rendered
  // when asked for at another scale.
  void drawingsLookTheSameRenderedAheadOrNot_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ahead");
    const QString cursor = QStringLiteral(":/cursors/orlin.svg");
    const QString icon = QStringLiteral(":/icons/settara.svg");
    QTest::newRow("cursor, 96 dpi") << cursor << 1.0 << QSize() << true;
    QTest::newRow("cursor, x2") << cursor << 2.0 << QSize() << true;
    QTest::newRow("cursor, x1.5") << cursor << 1.5 << QSize() << false;
    QTest::newRow("window icon, largest") << icon << 1.0 << QSize(128, 128) << true;
    QTest::newRow("window icon, x1.25") << icon << 1.25 << QSize(32, 32) << false;
    QTest::newRow("icon at a size of its own") << icon << 1.0 << QSize(20, 20) << false;
  }
  void drawingsLookTheSameRenderedAheadOrNot() {
    QFETCH(QString, path);
    QFETCH(qreal, scale);
    QFETCH(QSize, size);
    QFETCH(bool, ahead);
    QImageReader reader(path);
    if (!size.isValid()) size = reader.size();
    const QSize pixels = size * scale;
    QCOMPARE(QResource(QStringLiteral(":/prerendered/%1/%2x%3")
                           .arg(path.mid(2))
                           .arg(pixels.width())
                           .arg(pixels.height()))
                 .isValid(),
             ahead);
    reader.setScaledSize(pixels);
    QImage rendered = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    rendered.setDevicePixelRatio(scale);
    const QPixmap picture =
        orlin::design::pixmap(path, scale, size == reader.size() ? QSize() : size);
    QCOMPARE(picture.devicePixelRatio(), scale);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), rendered);
  }

  // Pictures are drawn at the screen's density, at their design size.
  void picturesAreSharpOnDenseScreens() {
    const QPixmap picture = orlin::design::pixmap(QStringLiteral(":/cursors/orlin.svg"), 2.0);
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), QSize(64, 64));
    QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(32, 32));
  }

  // A design line is crisp at every scale: a whole number of device pixels
  // thick, all of its colour, where the design puts it.
  void designLinesAreCrisp_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("rows");
    QTest::newRow("96 dpi, 1 px") << 1.0 << 1 << 1;
    QTest::newRow("96 dpi, 2 px") << 1.0 << 2 << 2;
    QTest::newRow("x1.5, 1 px") << 1.5 << 1 << 2;
    QTest::newRow("x1.5, 2 px") << 1.5 << 2 << 3;
    QTest::newRow("x2, 1 px") << 2.0 << 1 << 2;
  }
  void designLinesAreCrisp() {
    QFETCH(qreal, scale);
    QFETCH(int, width);
    QFETCH(int, rows);
    // On a scaled screen, one row lies on a device pixel's edge, the next in
    // a device pixel's middle: both weigh the same.
    for (const int row : {10, 11}) {
      QWidget root;
      root.resize(40, 20);
      root.setPalette(QPalette(Qt::white));
      auto* line = new orlin::Line(&root);
      line->setFrom(QPoint(5, row));
      line->setTo(QPoint(30, row));
      line->setBorderWidth(width);
      QImage image(root.size() * scale, QImage::Format_RGB32);
      image.setDevicePixelRatio(scale);
      root.render(&image);
      for (const int x : {int(8 * scale), int(20 * scale), int(28 * scale)}) {
        QList<int> inked;
        for (int y = 0; y < image.height(); ++y) {
          const QRgb pixel = image.pixel(x, y);
          if (pixel == qRgb(255, 255, 255)) continue;
          QCOMPARE(pixel, qRgb(0, 0, 0));
          inked << y;
        }
        QCOMPARE(inked.size(), rows);
        QCOMPARE(inked.last() - inked.first() + 1, rows);
        // On the design's row, give or take the rounding to device pixels.
        QVERIFY(qAbs((inked.first() + inked.last() + 1) / 2.0 - row * scale) <= 1);
      }
    }
  }

  // A frame is its design colour inside, to the pixel, and its border runs
  // through the middle of its caption's line at its top (along its top edge
  // without a caption), at every scale; its caption is in the design's text
  // colour.
  void framesRunTheirBorderThroughTheirCaption_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("font");
    QTest::newRow("caption") << 1.0 << "Drives"
                             << "MS Sans Serif, 8.25";
    QTest::newRow("no caption") << 1.0 << ""
                                << "MS Sans Serif, 8.25";
    QTest::newRow("large bold caption") << 1.0 << "Info"
                                        << "MS Sans Serif, 18, bold";
    QTest::newRow("x1.5") << 1.5 << "Drives"
                          << "MS Sans Serif, 9.75, bold";
    QTest::newRow("x2, no caption") << 2.0 << ""
                                    << "MS Sans Serif, 8.25";
  }
  void framesRunTheirBorderThroughTheirCaption() {
    QFETCH(qreal, scale);
    QFETCH(QString, title);
    QFETCH(QString, font);
    const QColor inside(0xE0, 0xE0, 0xE0);
    QWidget root;
    root.resize(160, 110);
    auto* box = new QGroupBox(title, &root);
    box->setProperty("backColor", QStringLiteral("&H00E0E0E0&"));
    box->setProperty("foreColor", QStringLiteral("&H00800000&"));
    box->setProperty("vbFont", font);
    box->setGeometry(7, 5, 140, 97);
    orlin::design::apply(&root);
    QImage image(root.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    root.render(&image);
    const auto at = [&](int x, int y) {
      return QColor(image.pixel((QPointF(x, y) * scale).toPoint()));
    };

    QCOMPARE(at(70, 70), inside);
    // Above the border, left of the caption.
    if (!title.isEmpty()) QCOMPARE(at(9, 6), inside);
    // The border's top line, found down the frame's right half.
    int top = -1;
    for (int y = 0; y < 40 && top < 0; ++y)
      if (at(130, 5 + y) != inside) top = y;
    const int middle = title.isEmpty() ? 0 : box->fontMetrics().height() / 2;
    QVERIFY2(qAbs(top - middle) <= 1,
             qPrintable(QStringLiteral("border at %1, caption middle %2").arg(top).arg(middle)));
    if (title.isEmpty()) return;
    const QImage line = image.copy(
        QRectF(QPointF(7, 5) * scale, QSizeF(box->width(), box->fontMetrics().height()) * scale)
            .toRect());
    QVERIFY(orlin::testing::inked(line, inside) > 0);
    // Antialiased, a thin caption may have no pixel of exactly its colour;
    // its strokes are blue all the same, where black ones would be grey.
    bool captionColour = false;
    for (int y = 0; y < line.height() && !captionColour; ++y)
      for (int x = 0; x < line.width() && !captionColour; ++x) {
        const QColor pixel(line.pixel(x, y));
        captionColour = pixel.blue() > 0x80 && pixel.red() < pixel.blue() - 0x40;
      }
    QVERIFY(captionColour);
  }

  // A graphical-style button (one whose design gives its colour) is one flat
  // fill of that colour inside a raised edge, sunken while pressed, with a
  // dark line around it while it has the focus; a standard button keeps the
  // host style's look.
  void graphicalButtonsAreFlatInTheirColour_data() {
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("light grey") << false << "&H00E0E0E0&" << false << false << 1.0;
    QTest::newRow("dark grey") << false << "&H00404040&" << false << false << 1.0;
    QTest::newRow("pressed") << false << "&H00E0E0E0&" << true << false << 1.0;
    QTest::newRow("focused") << false << "&H00E0E0E0&" << false << true << 1.0;
    QTest::newRow("picture button") << true << "&H00E0E0E0&" << false << false << 1.0;
    QTest::newRow("picture button pressed") << true << "&H00404040&" << true << false << 1.0;
    QTest::newRow("picture button focused") << true << "&H00404040&" << false << true << 1.0;
    QTest::newRow("x2") << false << "&H00E0E0E0&" << false << false << 2.0;
    QTest::newRow("standard") << false << "" << false << false << 1.0;
    QTest::newRow("standard, focused") << false << "" << false << true << 1.0;
  }
  void graphicalButtonsAreFlatInTheirColour() {
    QFETCH(bool, picture);
    QFETCH(QString, colour);
    QFETCH(bool, down);
    QFETCH(bool, focused);
    QFETCH(qreal, scale);
    QWidget root;
    root.resize(120, 80);
    QAbstractButton* button = nullptr;
    if (picture)
      button = new orlin::PictureButton(&root);
    else
      button = new orlin::CommandButton(&root);
    button->setGeometry(10, 10, 100, 60);
    if (!colour.isEmpty()) button->setProperty("backColor", colour);
    orlin::design::apply(&root);
    button->setDown(down);
    if (focused) {
      button->setFocusPolicy(Qt::StrongFocus);
      root.show();
      QVERIFY(QTest::qWaitForWindowActive(&root));
      button->setFocus();
      QVERIFY(button->hasFocus());
    }
    const auto drawn = [&] {
      QImage image(button->size() * scale, QImage::Format_RGB32);
      image.setDevicePixelRatio(scale);
      button->render(&image);
      return image;
    };
    const QImage image = drawn();
    const auto at = [&](int x, int y) {
      return QColor(image.pixel((QPointF(x, y) * scale).toPoint()));
    };
    if (colour.isEmpty()) {
      const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
      button->setStyle(fusion.get());
      const QImage plain = drawn();
      button->setStyle(nullptr);
      QCOMPARE(image, plain);
      return;
    }
    const QColor face = orlin::vbColor(colour);
    for (const QPoint& point : {QPoint(50, 30), QPoint(6, 6), QPoint(93, 53), QPoint(50, 8)})
      QCOMPARE(at(point.x(), point.y()), face);
    // The edge: light above and left, dark below and right; the other way
    // round while pressed. Around it the line of the focus.
    const int edge = focused ? 1 : 0;
    if (focused)
      for (const QPoint& point : {QPoint(0, 30), QPoint(99, 30), QPoint(50, 0), QPoint(50, 59)})
        QCOMPARE(at(point.x(), point.y()), QColor(Qt::black));
    const int topLeft = at(edge, 30).lightness();
    const int bottomRight = at(99 - edge, 30).lightness();
    QVERIFY2(
        down ? topLeft < bottomRight : topLeft > bottomRight,
        qPrintable(QStringLiteral("left edge %1, right edge %2").arg(topLeft).arg(bottomRight)));
  }

  // A command button shows its whole caption: one too wide for it breaks
  // into lines between words, and a word too wide by itself breaks between
  // letters, so a narrow button stacks them.
  void commandButtonsShowWholeCaptions_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");
    QTest::newRow("room enough") << QSize(75, 23) << "Quit" << 1;
    QTest::newRow("two words") << QSize(57, 41) << "Orlin Notepad" << 2;
    QTest::newRow("one word, narrow") << QSize(17, 57) << "GO!" << 3;
  }
  void commandButtonsShowWholeCaptions() {
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(int, lines);
    QWidget root;
    auto* button = new orlin::CommandButton(&root);
    button->setText(caption);
    button->setGeometry(QRect(QPoint(0, 0), size));
    orlin::design::apply(&root);
    const QImage image = button->grab().toImage();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).lightness() < 60) ink |= QRect(x, y, 1, 1);
    QVERIFY(ink.isValid());
    // Clear of the bevel on every side.
    const int bevel = qRound(2 * image.devicePixelRatio());
    QVERIFY2(QRect(QPoint(0, 0), image.size()).adjusted(bevel, bevel, -bevel, -bevel).contains(ink),
             qPrintable(QStringLiteral("ink at %1,%2 %3x%4")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())));
    const int lineHeight = qRound(button->fontMetrics().lineSpacing() * image.devicePixelRatio());
    QCOMPARE(qRound(qreal(ink.height()) / lineHeight), lines);
  }

  // A picture button keeps its whole picture and its whole caption: a caption
  // too wide for one line wraps at the bottom, and the picture shrinks to the
  // room above it, square, never cut.
  void pictureButtonsFitPictureAndCaption_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("lines");
    QTest::newRow("caption too wide") << QSize(57, 65) << "Orlin Notepad" << 2;
    QTest::newRow("button too low") << QSize(81, 40) << "Go" << 1;
    QTest::newRow("room enough") << QSize(81, 73) << "Go" << 1;
  }
  void pictureButtonsFitPictureAndCaption() {
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(int, lines);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("red.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'>"
        "<rect width='32' height='32' fill='#FF0000'/></svg>");
    file.close();

    QWidget root;
    auto* button = new orlin::PictureButton(&root);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setProperty("picture", path);
    button->setGeometry(QRect(QPoint(0, 0), size));
    orlin::design::apply(&root);
    const QImage image = button->grab().toImage();
    const qreal ratio = image.devicePixelRatio();

    QRect picture;
    int captionTop = -1;
    int captionBottom = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        if (colour.red() > 200 && colour.green() < 60 && colour.blue() < 60)
          picture |= QRect(x, y, 1, 1);
        else if (colour.lightness() < 60) {
          if (captionTop < 0) captionTop = y;
          captionBottom = y;
        }
      }
    QVERIFY(picture.isValid());
    QCOMPARE(picture.width(), picture.height());
    QVERIFY(QRect(QPoint(0, 0), image.size()).adjusted(2, 2, -2, -2).contains(picture));
    QVERIFY(captionTop > picture.bottom());
    QVERIFY(captionBottom < image.height() - 2);
    const int lineHeight = qRound(button->fontMetrics().height() * ratio);
    QVERIFY(captionBottom - captionTop + 1 >= lineHeight / 2);
    QCOMPARE((captionBottom - captionTop) / lineHeight + 1, lines);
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

  // The caret rests after a while without input and blinks again with the
  // next key.
  void caretRestsWhenIdle() {
    const int blinking = QGuiApplication::styleHints()->cursorFlashTime();
    QVERIFY(blinking > 0);
    TextBox box;
    box.show();
    orlin::CaretRest rest(nullptr, 50);
    QTRY_COMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    QTest::keyClick(&box, Qt::Key_A);
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), blinking);
    QCOMPARE(box.toPlainText(), QStringLiteral("a"));
    QTRY_COMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    QTest::mouseClick(box.viewport(), Qt::LeftButton);
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), blinking);
  }

  // Waking gives back the flash time in force when the caret came to rest,
  // not an older one, and a rest that is destroyed gives it back too.
  void caretRestGivesBackItsFlashTime() {
    const int blinking = QGuiApplication::styleHints()->cursorFlashTime();
    TextBox box;
    box.show();
    {
      orlin::CaretRest rest(nullptr, 50);
      QGuiApplication::styleHints()->setCursorFlashTime(blinking + 100);
      QTRY_COMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
      QTest::keyClick(&box, Qt::Key_A);
      QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), blinking + 100);
      QTRY_COMPARE(QGuiApplication::styleHints()->cursorFlashTime(), 0);
    }
    QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), blinking + 100);
    QGuiApplication::styleHints()->setCursorFlashTime(blinking);
  }

  // Change tells each change of the text once and nothing else, and the text
  // read back is what the box holds, whatever characters it was given.
  void changeOnlyForRealChanges_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << "one two";
    QTest::newRow("breaks and blanks")
        << QStringLiteral("a\r\nb\rc\u2028d\u2029e\u00A0f\tg\u00ADh\uFEFFi\U0001F600j\n");
  }
  void changeOnlyForRealChanges() {
    QFETCH(QString, text);
    TextBox box;
    QSignalSpy changes(&box, &TextBox::Change);
    box.setText(text);
    box.setText(text);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(box.text(), box.toPlainText());

    QTextCursor cursor(box.document());
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    QCOMPARE(changes.count(), 1);
    cursor.insertText(QStringLiteral("XY"));
    QCOMPARE(changes.count(), 2);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    box.undo();
    QCOMPARE(changes.count(), 5);
    QCOMPARE(box.text(), box.toPlainText());
  }

  // A large text fills the box from the event loop; all the while text() is
  // the whole of it, and filling it is no change of its own.
  void largeTextFillsTheBoxWhole() {
    TextBox box;
    QString large;
    for (int line = 0; line < 20000; ++line) large += QStringLiteral("line %1\n").arg(line);
    QSignalSpy changes(&box, &TextBox::Change);
    box.setText(large);
    QVERIFY(box.filling());
    QCOMPARE(box.text(), large);
    QTRY_VERIFY(!box.filling());
    QCOMPARE(box.toPlainText(), large);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!box.document()->isUndoAvailable());

    // A limit set while it fills keeps the first characters.
    box.setText(large + QStringLiteral("tail"));
    box.setMaxLength(12);
    QVERIFY(!box.filling());
    QCOMPARE(box.text(), QStringLiteral("line 0\nline "));
    QCOMPARE(box.toPlainText(), box.text());
    QCOMPARE(changes.count(), 3);
  }

  // A line too long for Qt to lay out at every key shows as display lines
  // of at most a thousand characters; the text stays what it was given, and
  // the display breaks cut neither a surrogate pair nor, where a blank is
  // near, a word.
  void longLinesShowAsDisplayLines_data() {
    QTest::addColumn<QString>("text");
    const QString prose =
        QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(70);
    QTest::newRow("one line of prose") << prose;
    QTest::newRow("one long word") << QString(3500, QLatin1Char('x'));
    QTest::newRow("surrogate pairs")
        << QStringLiteral("a") + QStringLiteral("\U0001F600").repeated(1500);
    QTest::newRow("short lines around a long one")
        << QStringLiteral("first\n") + prose + QStringLiteral("\nlast\n");
    QTest::newRow("two long lines") << prose + QLatin1Char('\n') + prose;
  }
  void longLinesShowAsDisplayLines() {
    QFETCH(QString, text);
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    QSignalSpy changes(&box, &TextBox::Change);
    box.setText(text);
    QCOMPARE(box.text(), text);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(box.toPlainText().remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    const bool prose = text.contains(QLatin1Char(' '));
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
      const QString line = block.text();
      QVERIFY2(line.size() <= 1000, qPrintable(QString::number(line.size())));
      QVERIFY(line.isEmpty() || !line.back().isHighSurrogate());
      if (prose && block.next().isValid())
        QVERIFY(line.endsWith(QLatin1Char(' ')) || line.size() < 50);
    }
    QVERIFY(!box.document()->isUndoAvailable());
  }

  // Edits next to a display break act on the text's own characters: a break
  // is no character, and what Enter or a paste adds is a line end of the text.
  void editsAtDisplayBreaks_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("at");        // from the first break, in characters
    QTest::addColumn<int>("selected");  // characters of the box, break included
    QTest::addColumn<int>("removed");   // characters of the text it replaces
    QTest::addColumn<QString>("added");
    QTest::newRow("key in a display line") << "type:Q" << -10 << 0 << 0 << "Q";
    QTest::newRow("key after a break") << "type:Q" << 1 << 0 << 0 << "Q";
    QTest::newRow("Backspace after a break") << "backspace" << 1 << 0 << -1 << "";
    QTest::newRow("Delete before a break") << "delete" << 0 << 0 << 1 << "";
    QTest::newRow("Enter in a display line") << "enter" << -10 << 0 << 0 << "\n";
    QTest::newRow("Enter before a break") << "enter" << 0 << 0 << 0 << "\n";
    QTest::newRow("Enter after a break") << "enter" << 1 << 0 << 0 << "\n";
    QTest::newRow("typed over a break") << "type:Z" << -2 << 5 << 4 << "Z";
    QTest::newRow("pasted over a break") << "paste:A\nB\nC" << -2 << 5 << 4 << "A\nB\nC";
    // The line's last display line ends in its line end, which the joined
    // block keeps.
    QTest::newRow("typed over the line's last break") << "type:Z" << 999 << 5 << 4 << "Z";
    QTest::newRow("pasted over the line's last break") << "paste:A\nB" << 999 << 5 << 4 << "A\nB";
    QTest::newRow("pasted before a break") << "paste:A\nB" << 0 << 0 << 0 << "A\nB";
  }
  void editsAtDisplayBreaks() {
    QFETCH(QString, edit);
    QFETCH(int, at);
    QFETCH(int, selected);
    QFETCH(int, removed);
    QFETCH(QString, added);
    // Letters that differ from their neighbours, so that a character lost
    // or doubled at a break shows.
    QString letters;
    for (int i = 0; i < 2500; ++i) letters += QChar(u'a' + i % 26);
    const QString text = QStringLiteral("start\n") + letters + QLatin1Char('\n') + letters;
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setText(text);
    // The first break follows the first thousand w's.
    const int first = 6 + 1000;
    QCOMPARE(box.document()->findBlockByNumber(1).length(), 1001);
    QTextCursor cursor(box.document());
    cursor.setPosition(first + at);
    cursor.setPosition(first + at + selected, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    QSignalSpy changes(&box, &TextBox::Change);
    if (edit.startsWith(QLatin1String("type:"))) {
      QTest::keyClicks(&box, edit.mid(5));
    } else if (edit.startsWith(QLatin1String("paste:"))) {
      QApplication::clipboard()->setText(edit.mid(6));
      box.paste();
    } else {
      QTest::keyClick(&box, edit == QLatin1String("backspace") ? Qt::Key_Backspace
                            : edit == QLatin1String("delete")  ? Qt::Key_Delete
                                                               : Qt::Key_Return);
    }
    // Up to the first break the box and the text count alike.
    const int from = first + at - (at > 0 ? 1 : 0) + qMin(removed, 0);
    QString expected = text;
    expected.replace(from, qAbs(removed), added);
    QCOMPARE(box.text(), expected);
    QCOMPARE(changes.count(), 1);
    // The breaks are still told apart from line ends after the edit.
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("!"));
    QCOMPARE(box.text(), expected + QLatin1Char('!'));
    QVERIFY(!box.document()->isUndoAvailable());
  }

  // A box with a maximum length shows long lines as display lines too (the
  // desktop's notes hold 32,767 characters on one line); the limit counts
  // the text's characters, never display breaks, whichever way text comes.
  void displayBreaksInABoxWithALimit_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("typed") << "type";
    QTest::newRow("pasted") << "paste";
    QTest::newRow("input method") << "input method";
  }
  void displayBreaksInABoxWithALimit() {
    QFETCH(QString, way);
    const QString word(3000, QLatin1Char('x'));
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setText(word);
    box.setMaxLength(2500);
    QCOMPARE(box.text(), word.left(2500));
    QVERIFY(longestBlock(box) <= 1000);
    // Full: nothing more goes in.
    box.moveCursor(QTextCursor::End);
    const auto add = [&](const QString& text) {
      if (way == QLatin1String("type")) {
        QTest::keyClicks(&box, text);
      } else if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setText(text);
        box.paste();
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
      }
    };
    add(QStringLiteral("yz"));
    QCOMPARE(box.text(), word.left(2500));
    // Room for two characters where a selection over a break was.
    QTextCursor over(box.document());
    over.setPosition(999);
    over.setPosition(1002, QTextCursor::KeepAnchor);
    box.setTextCursor(over);
    add(QStringLiteral("abcd"));
    QCOMPARE(box.text(), word.left(999) + QStringLiteral("ab") + word.left(1499));
    box.setMaxLength(0);
    box.setText(QStringLiteral("short"));
    QCOMPARE(box.blockCount(), 1);
    QTest::keyClicks(&box, QStringLiteral("er"));
    QVERIFY(box.document()->isUndoAvailable());
    QCOMPARE(box.text(), QStringLiteral("ershort"));
  }

  // However text comes into a box without a limit, it goes in as setText puts
  // it: no block longer than a few display lines, and what the box gives back
  // (text(), a copy of everything selected) is exactly the text that came
  // in, with its line ends as the box reads them.
  void everyWayInGoesThroughDisplayLines_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString mixed =
        longLine(QStringLiteral("shalom \u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD "
                                "cafe\u0301 \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD "),
                 3000);
    const QString rtlTabs = longLine(QStringLiteral("\u05D0\u05D1\u05D2\t\u05D3\u05D4\t"), 3000);
    const QString marks = QLatin1Char('a') + QString(3000, QChar(0x0301));
    const QString word =
        QString(1500, QLatin1Char('x')) + QStringLiteral("\U0001F600").repeated(800);
    const QString twoCharLines = QStringLiteral("ab\n").repeated(1500);
    const QString lineEnds(3000, QLatin1Char('\n'));
    const QString hostile = QStringView(u"nul\0here", 8).toString() + QChar(0xD800) +
                            QStringLiteral("lone") + QChar(0xDC00) +
                            QStringLiteral("\uFEFF\u202E\u0300");
    struct Row {
      const char* name;
      QString text;
      QString expected;
    };
    const Row rows[] = {
        {"Latin and Hebrew words with marks", mixed, mixed},
        {"right-to-left words and tabs", rtlTabs, rtlTabs},
        {"combining marks on one letter", marks, marks},
        {"one word and surrogate pairs", word, word},
        {"two-character lines", twoCharLines, twoCharLines},
        {"line ends", lineEnds, lineEnds},
        {"CR line ends", QStringLiteral("one\rtwo\r\rthree\r"),
         QStringLiteral("one\ntwo\n\nthree\n")},
        {"CR LF line ends", QStringLiteral("one\r\ntwo\r\n\r\n"), QStringLiteral("one\ntwo\n\n")},
        {"separators and no-break spaces", QStringLiteral("a\u2028b\u2029c\u00A0d"),
         QStringLiteral("a\nb\nc d")},
        {"NUL, lone surrogates, marks at the start", hostile, hostile},
        {"a long line between short ones", QStringLiteral("x\n") + mixed + QStringLiteral("\ny"),
         QStringLiteral("x\n") + mixed + QStringLiteral("\ny")},
    };
    for (const char* way : {"set", "paste", "drop", "input method"}) {
      for (const Row& row : rows)
        QTest::addRow("%s: %s", way, row.name) << way << row.text << row.expected;
    }
    const QString latin = longLine(QStringLiteral("typed words "), 2100);
    QTest::addRow("typed: a long line") << "type" << latin << latin;
  }
  void everyWayInGoesThroughDisplayLines() {
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.show();
    const QString before = QStringLiteral("before\n");
    if (way != QLatin1String("set")) {
      box.setText(before);
      box.moveCursor(QTextCursor::End);
      expected.prepend(before);
    }
    QSignalSpy changes(&box, &TextBox::Change);
    if (way == QLatin1String("set")) {
      box.setText(text);
    } else if (way == QLatin1String("paste")) {
      QApplication::clipboard()->setText(text);
      box.paste();
    } else if (way == QLatin1String("drop")) {
      dropText(&box, text);
    } else if (way == QLatin1String("input method")) {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(&box, &commit);
    } else {
      QTest::keyClicks(&box, text);
    }
    QCOMPARE(box.text(), expected);
    QVERIFY(!changes.isEmpty());
    // A block that text joins may hold two display lines.
    QTRY_VERIFY2(longestBlock(box) <= 2000, qPrintable(QString::number(longestBlock(box))));
    QCOMPARE(box.text(), expected);

    box.selectAll();
    box.copy();
    QVERIFY(QApplication::clipboard()->text() == expected);
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_Z);
    QVERIFY(box.text() == expected + QLatin1Char('z'));
    QVERIFY(box.toPlainText().size() - box.text().size() <= expected.size() / 500);
  }

  // Random pieces of hostile text (line ends of every kind, separators,
  // marks, lone and paired surrogates, NULs, blanks, long runs) pasted,
  // committed by an input method or set, at the start, at the end or over
  // everything: the box gives back the text, copies it whole and
  // keeps its blocks short. The seed is printed; ORLIN_TEST_SEED repeats it.
  void randomTextComesBackWhole() {
    const quint32 seed = qEnvironmentVariableIsSet("ORLIN_TEST_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ORLIN_TEST_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    const QStringList pieces = {
        QStringLiteral("\r"),     QStringLiteral("\n"),
        QStringLiteral("\r\n"),   QStringLiteral("\u2028"),
        QStringLiteral("\u2029"), QStringLiteral("\u00A0"),
        QStringLiteral("\u0301"), QStringLiteral("\U0001F600"),
        QString(QChar(0xD800)),   QString(QChar(0xDC00)),
        QString(QChar(0)),        QStringLiteral(" "),
        QStringLiteral("\t"),     QStringLiteral("\u05E9\u05B8"),
        QStringLiteral("word"),
    };
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.show();
    QString expected;
    for (int step = 0; step < 60; ++step) {
      QString text;
      const int count = int(random.bounded(1, 400));
      for (int i = 0; i < count; ++i) {
        const int piece = int(random.bounded(pieces.size()));
        // Long runs of one piece cross the display line's length.
        const int times = random.bounded(8) == 0 ? int(random.bounded(1, 1500)) : 1;
        text += pieces[piece].repeated(times);
      }
      // What the box reads: a CR LF pair as one line end, wherever the CR
      // and the LF came from, separators as line ends, no-break spaces as
      // blanks.
      QString model = text;
      model.replace(QLatin1String("\r\n"), QLatin1String("\n"))
          .replace(QLatin1Char('\r'), QLatin1Char('\n'))
          .replace(QChar(0x2028), QLatin1Char('\n'))
          .replace(QChar(0x2029), QLatin1Char('\n'))
          .replace(QChar(0x00A0), QLatin1Char(' '));
      const int way = int(random.bounded(3));
      const int place = way == 0 ? 2 : int(random.bounded(3));
      if (place == 0) {
        box.moveCursor(QTextCursor::Start);
        expected.prepend(model);
      } else if (place == 1) {
        box.moveCursor(QTextCursor::End);
        expected += model;
      } else {
        box.selectAll();
        expected = model;
      }
      if (way == 0) {
        box.setText(text);
      } else if (way == 1) {
        QApplication::clipboard()->setText(text);
        box.paste();
      } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&box, &commit);
      }
      QVERIFY2(box.text() == expected, qPrintable(QStringLiteral("step %1").arg(step)));
      QTRY_VERIFY(!box.filling() && longestBlock(box) <= 2000);
      QVERIFY(box.text() == expected);
    }
    box.selectAll();
    box.copy();
    QVERIFY(QApplication::clipboard()->text() == expected);
  }

  // Documents of megabytes of short lines would cost Qt hundreds of bytes
  // for each line; the box gathers them in blocks, wherever it is read or
  // edited.
  void shortLinesShareBlocks_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("line ends") << QString(200000, QLatin1Char('\n'));
    QTest::newRow("two-character lines") << QStringLiteral("ab\n").repeated(70000);
    QTest::newRow("right-to-left lines with tabs")
        << QStringLiteral("\u05D0\u05D1\t\u05D2\n\t\n").repeated(30000);
    QTest::newRow("one line") << longLine(QStringLiteral("word "), 200000);
    QTest::newRow("combining marks") << QLatin1Char('e') + QString(200000, QChar(0x0301));
  }
  void shortLinesShareBlocks() {
    QFETCH(QString, text);
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setText(text);
    QTRY_VERIFY(!box.filling());
    const qsizetype lines = text.count(QLatin1Char('\n')) + 1;
    QVERIFY2(box.blockCount() <= 2 + lines / 50 + text.size() / 500,
             qPrintable(QString::number(box.blockCount())));
    QVERIFY(longestBlock(box) <= 1000);
    QCOMPARE(box.text(), text);
    // An edit at the end and one in the middle land where they were made.
    box.moveCursor(QTextCursor::End);
    QTest::keyClick(&box, Qt::Key_Exclam);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Question);
    QTextCursor middle = box.textCursor();
    middle.setPosition(box.document()->characterCount() / 2);
    box.setTextCursor(middle);
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.text().size(), text.size() + 4);
    QVERIFY(box.text().startsWith(text.left(text.size() / 3)));
    QVERIFY(box.text().endsWith(text.right(text.size() / 3) + QStringLiteral("!\n?")));
  }

  // A selection that runs over display breaks copies and drags as the text
  // it covers, without a line end for each break.
  void selectionOverDisplayBreaksCopiesTheText() {
    QString letters;
    for (int i = 0; i < 4500; ++i) letters += QChar(u'a' + i % 26);
    TextBox box;
    box.setText(QStringLiteral("head\n") + letters + QStringLiteral("\ntail"));
    QTextCursor cursor(box.document());
    cursor.setPosition(2);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 2);
    box.setTextCursor(cursor);
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("ad\n") + letters + QStringLiteral("\nta"));
  }

  // Edits that join a block ending in a line end with one ending in a display
  // break, or the other way round: the joined block must end as the text says,
  // so that no line end is lost or added.
  void joinsOverLineEndsAndBreaks_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("from");  // in the text
    QTest::addColumn<int>("to");    // in the text; the selection, if any
    QTest::addColumn<QString>("added");
    // Text: 900 x, line end, 2500 letters, line end, 900 y. The box shows
    // blocks x (line end), letters 0-999 (break), 1000-1999 (break),
    // 2000-2499 (line end), y.
    const int lettersAt = 901;
    const int yAt = lettersAt + 2501;
    QTest::newRow("Backspace at the long line's start")
        << "backspace" << lettersAt << lettersAt << "";
    QTest::newRow("Delete at the end of the line before") << "delete" << 900 << 900 << "";
    QTest::newRow("typed over the line end into the first display line")
        << "type:Z" << 850 << lettersAt + 50 << "Z";
    QTest::newRow("deleted from a display line into the last one")
        << "delete" << lettersAt + 1500 << lettersAt + 2100 << "";
    QTest::newRow("deleted from a display line over the line end")
        << "delete" << lettersAt + 1500 << yAt + 10 << "";
    QTest::newRow("typed from the first display line over the line end")
        << "type:Q" << lettersAt + 10 << yAt + 10 << "Q";
    QTest::newRow("Backspace at the line after the long one") << "backspace" << yAt << yAt << "";
  }
  void joinsOverLineEndsAndBreaks() {
    QFETCH(QString, edit);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, added);
    QString letters;
    for (int i = 0; i < 2500; ++i) letters += QChar(u'a' + i % 26);
    const QString text = QString(900, QLatin1Char('x')) + QLatin1Char('\n') + letters +
                         QLatin1Char('\n') + QString(900, QLatin1Char('y'));
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setText(text);
    // Places of the text as places of the box: a break before them moves
    // them on by one.
    const auto boxAt = [](int at) { return at + (at > 901 + 1000) + (at > 901 + 2000); };
    QCOMPARE(box.document()->blockCount(), 5);
    QTextCursor cursor(box.document());
    cursor.setPosition(boxAt(from));
    cursor.setPosition(boxAt(to), QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    if (edit.startsWith(QLatin1String("type:")))
      QTest::keyClicks(&box, edit.mid(5));
    else
      QTest::keyClick(&box,
                      edit == QLatin1String("backspace") ? Qt::Key_Backspace : Qt::Key_Delete);
    QString expected = text;
    if (from == to)
      expected.remove(edit == QLatin1String("backspace") ? from - 1 : from, 1);
    else
      expected.replace(from, to - from, added);
    QCOMPARE(box.text(), expected);
    box.selectAll();
    box.copy();
    QCOMPARE(QApplication::clipboard()->text(), expected);
  }

  // Deletes with a modifier next to a display break (a word with Ctrl, the
  // keypad's Delete) take characters of the text and no line end, as the
  // plain keys do.
  void modifiedDeletesAtDisplayBreaks_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("offset");  // from the first break
    QTest::addColumn<bool>("oneCharacter");
    QTest::newRow("Ctrl+Backspace after a break")
        << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << 1 << false;
    QTest::newRow("Ctrl+Delete before a break")
        << int(Qt::Key_Delete) << int(Qt::ControlModifier) << 0 << false;
    QTest::newRow("keypad Delete before a break")
        << int(Qt::Key_Delete) << int(Qt::KeypadModifier) << 0 << true;
  }
  void modifiedDeletesAtDisplayBreaks() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, offset);
    QFETCH(bool, oneCharacter);
    QString letters;
    for (int i = 0; i < 2500; ++i) letters += QChar(u'a' + i % 26);
    const QString text = QStringLiteral("head\n") + letters + QStringLiteral("\ntail");
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setText(text);
    QTextCursor cursor(box.document());
    cursor.setPosition(5 + 1000 + offset);
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString now = box.text();
    if (oneCharacter) {
      QCOMPARE(now, QString(text).remove(5 + 1000, 1));
      return;
    }
    QCOMPARE(now.count(QLatin1Char('\n')), 2);
    QVERIFY(now.startsWith(QStringLiteral("head\n")));
    QVERIFY(now.endsWith(QStringLiteral("\ntail")));
    QVERIFY2(now.size() < text.size(), qPrintable(QString::number(now.size())));
  }

  // While a large text still fills the box, Select All takes the whole
  // text: a copy holds all of it, and what is typed over it replaces all.
  void selectAllWhileFilling_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("copied") << "copy";
    QTest::newRow("typed over") << "type";
    QTest::newRow("deleted") << "delete";
  }
  void selectAllWhileFilling() {
    QFETCH(QString, then);
    QString large;
    for (int line = 0; line < 20000; ++line) large += QStringLiteral("line %1\n").arg(line);
    TextBox box;
    box.setText(large);
    QVERIFY(box.filling());
    box.selectAll();
    QString expected;
    if (then == QLatin1String("copy")) {
      box.copy();
      QVERIFY(QApplication::clipboard()->text() == large);
      expected = large;
    } else if (then == QLatin1String("type")) {
      QTest::keyClick(&box, Qt::Key_Q);
      expected = QStringLiteral("q");
    } else {
      QTest::keyClick(&box, Qt::Key_Delete);
    }
    QTRY_VERIFY(!box.filling());
    QVERIFY(box.text() == expected);
  }

  // A large paste goes in piece by piece, the window answering in between;
  // all the while the text is whole, what is typed at the caret goes after
  // the pasted text, a copy of all takes all of it, and Undo takes the paste
  // back whole.
  void largePasteGoesInPieces_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("then");
    const QString lines = QStringLiteral("pasted line\n").repeated(30000);
    const QString line = longLine(QStringLiteral("shalom \u05E9\u05B8\u05C1 cafe\u0301 "), 400000);
    QTest::newRow("short lines, a key typed") << lines << "type";
    QTest::newRow("one long line, a key typed") << line << "type";
    QTest::newRow("short lines, all copied") << lines << "copy";
    QTest::newRow("one long line, all copied") << line << "copy";
    QTest::newRow("short lines, undone") << lines << "undo";
    QTest::newRow("one long line, Backspace") << line << "backspace";
  }
  void largePasteGoesInPieces() {
    QFETCH(QString, pasted);
    QFETCH(QString, then);
    TextBox box;
    box.setText(QStringLiteral("before\nafter"));
    QTextCursor cursor(box.document());
    cursor.setPosition(7);
    box.setTextCursor(cursor);
    QApplication::clipboard()->setText(pasted);
    box.paste();
    QVERIFY(box.filling());
    QString expected = QStringLiteral("before\n") + pasted + QStringLiteral("after");
    QVERIFY(box.text() == expected);
    if (then == QLatin1String("type")) {
      QTest::keyClick(&box, Qt::Key_Q);
      expected.insert(7 + pasted.size(), QLatin1Char('q'));
    } else if (then == QLatin1String("copy")) {
      box.selectAll();
      box.copy();
      QVERIFY(QApplication::clipboard()->text() == expected);
    } else if (then == QLatin1String("backspace")) {
      QTest::keyClick(&box, Qt::Key_Backspace);
      expected.remove(7 + pasted.size() - 1, 1);
    } else {
      QTest::keySequence(&box, QKeySequence::Undo);
      expected = QStringLiteral("before\nafter");
    }
    QVERIFY(box.text() == expected);
    QTRY_VERIFY(!box.filling());
    QVERIFY(box.text() == expected);
    QVERIFY(longestBlock(box) <= 2000);
  }

  // An input method may commit text that replaces characters before the
  // caret, or commit while it still composes; a long line that comes so goes
  // in as display lines at once, as any other way in does, before Qt lays it
  // out whole.
  void inputMethodCommitsOfEveryShape_data() {
    QTest::addColumn<int>("replaced");  // characters before the caret
    QTest::addColumn<QString>("preedit");
    QTest::newRow("replacing the character before") << 1 << "";
    QTest::newRow("while composing more") << 0 << "ab";
    QTest::newRow("replacing while composing") << 2 << "ab";
  }
  void inputMethodCommitsOfEveryShape() {
    QFETCH(int, replaced);
    QFETCH(QString, preedit);
    const QString line = longLine(QStringLiteral("shalom \u05E9\u05B8\u05C1 cafe\u0301 "), 30000);
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.show();
    box.setText(QStringLiteral("start"));
    box.moveCursor(QTextCursor::End);
    QInputMethodEvent commit(preedit, {});
    commit.setCommitString(line, -replaced, replaced);
    QApplication::sendEvent(&box, &commit);
    QVERIFY2(longestBlock(box) <= 2000, qPrintable(QString::number(longestBlock(box))));
    QTRY_VERIFY(longestBlock(box) <= 2000);
    QCOMPARE(box.text().left(5 - replaced + line.size()),
             QStringLiteral("start").chopped(replaced) + line);
  }

  // Undo and Redo step over the edits the user made, also where the box
  // gathered the lines of a paste into blocks of its own afterwards.
  void undoOverPastesThatJoinBlocks() {
    const QString text = QStringLiteral("ab\n").repeated(332) + QStringLiteral("ab");
    const QString pasted = QStringLiteral("cd\n").repeated(332) + QStringLiteral("cd");
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.setText(text);
    box.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(pasted);
    box.paste();
    box.paste();
    // The joined block is gathered anew from the event loop.
    QTRY_VERIFY(longestBlock(box) <= 1000);
    QCOMPARE(box.text(), text + pasted + pasted);
    QTest::keySequence(&box, QKeySequence::Undo);
    QTRY_VERIFY(longestBlock(box) <= 2000);
    QCOMPARE(box.text(), text + pasted);
    QTest::keySequence(&box, QKeySequence::Undo);
    QCOMPARE(box.text(), text);
    QTest::keySequence(&box, QKeySequence::Redo);
    QTest::keySequence(&box, QKeySequence::Redo);
    QTRY_VERIFY(longestBlock(box) <= 1000);
    QCOMPARE(box.text(), text + pasted + pasted);
  }

  // Lines joined by deleting the line ends between them (Delete at a line's
  // end, Backspace at the next one's start, a selection over line ends
  // deleted) make one long line; it shows as display lines as a typed or
  // pasted one does, or every key lays all of it out again.
  void joinedLinesShowAsDisplayLines_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("Delete at each line's end") << "delete";
    QTest::newRow("Backspace at each line's start") << "backspace";
    QTest::newRow("a selection over line ends deleted") << "selection";
  }
  void joinedLinesShowAsDisplayLines() {
    QFETCH(QString, edit);
    const QString line(950, QLatin1Char('x'));
    const QString text = (line + QLatin1Char('\n')).repeated(40) + QStringLiteral("end");
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.show();
    box.setText(text);
    QCOMPARE(box.blockCount(), 40);
    if (edit == QLatin1String("selection")) {
      // The first line's last character, its line end and the next line's
      // first character, one selection at a time.
      for (int i = 0; i < 39; ++i) {
        QTextCursor cursor = box.textCursor();
        cursor.setPosition(box.document()->begin().next().position() - 2);
        cursor.setPosition(box.document()->begin().next().position() + 1, QTextCursor::KeepAnchor);
        box.setTextCursor(cursor);
        QTest::keyClick(&box, Qt::Key_Delete);
        QCoreApplication::processEvents();
      }
    } else {
      for (int i = 0; i < 39; ++i) {
        QTest::keyClick(&box, Qt::Key_End);
        if (edit == QLatin1String("delete")) {
          QTest::keyClick(&box, Qt::Key_Delete);
        } else {
          QTest::keyClick(&box, Qt::Key_Down);
          QTest::keyClick(&box, Qt::Key_Home);
          QTest::keyClick(&box, Qt::Key_Backspace);
        }
        QCoreApplication::processEvents();
      }
    }
    QTRY_VERIFY2(longestBlock(box) <= 2000, qPrintable(QString::number(longestBlock(box))));
  }

  // Random keys (letters, Enter, Backspace, Delete) and pastes at random
  // places of a text of long and short lines, with and without a selection:
  // the text is what the same edits make of it, wherever the display breaks
  // lie. The seed is printed; ORLIN_TEST_SEED repeats it.
  void randomEditsOverDisplayBreaks() {
    const quint32 seed = qEnvironmentVariableIsSet("ORLIN_TEST_SEED")
                             ? quint32(qEnvironmentVariableIntValue("ORLIN_TEST_SEED"))
                             : QRandomGenerator::global()->generate();
    qInfo("seed %u", seed);
    QRandomGenerator random(seed);
    QString letters;
    for (int i = 0; i < 2600; ++i) letters += QChar(u'a' + i % 26);
    QString expected = QStringLiteral("short\n") + letters + QLatin1Char('\n') +
                       longLine(QStringLiteral("some words "), 3100) + QStringLiteral("\nend");
    TextBox box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(300, 200);
    box.show();
    box.setText(expected);
    // A place of the box as a place of the text: display breaks before it
    // are no characters.
    const auto textAt = [&](int at) {
      int breaks = 0;
      for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        if (block.position() + block.length() - 1 >= at) break;
        if (block.userState() == 1) ++breaks;
      }
      return at - breaks;
    };
    for (int step = 0; step < 300; ++step) {
      const int size = box.document()->characterCount() - 1;
      const int anchor = int(random.bounded(size + 1));
      const int position =
          random.bounded(3) == 0 ? qBound(0, anchor + int(random.bounded(-30, 30)), size) : anchor;
      QTextCursor cursor(box.document());
      cursor.setPosition(anchor);
      cursor.setPosition(position, QTextCursor::KeepAnchor);
      box.setTextCursor(cursor);
      const int from = textAt(qMin(anchor, position));
      const int to = textAt(qMax(anchor, position));
      const int kind = int(random.bounded(5));
      if (kind == 0) {
        QTest::keyClick(&box, Qt::Key_Q);
        expected.replace(from, to - from, QStringLiteral("q"));
      } else if (kind == 1) {
        QTest::keyClick(&box, Qt::Key_Return);
        expected.replace(from, to - from, QStringLiteral("\n"));
      } else if (kind == 2) {
        QTest::keyClick(&box, Qt::Key_Backspace);
        if (from != to)
          expected.remove(from, to - from);
        else if (from > 0)
          expected.remove(from - 1, 1);
      } else if (kind == 3) {
        QTest::keyClick(&box, Qt::Key_Delete);
        expected.remove(from, qMax(to - from, from < expected.size() ? 1 : 0));
      } else {
        const QString pasted = longLine(QStringLiteral("pasted text\n"), random.bounded(1, 2500));
        QApplication::clipboard()->setText(pasted);
        box.paste();
        expected.replace(from, to - from, pasted);
      }
      if (random.bounded(4) == 0) QCoreApplication::processEvents();
      QVERIFY2(
          box.text() == expected,
          qPrintable(
              QStringLiteral("step %1, kind %2, %3-%4").arg(step).arg(kind).arg(from).arg(to)));
    }
    QTRY_VERIFY(longestBlock(box) <= 2000);
    QVERIFY(box.text() == expected);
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

  // A new caption reaches the screen and screen readers whether the label
  // is drawn at once or on the next pass of the event loop; one drawn at
  // once is on the screen before setTextDrawnAtOnce returns, and is not drawn again
  // for it. A hidden one shows its new caption once it is shown.
  void labelDrawnAtOnce_data() {
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("drawnBeforeReturn");
    QTest::newRow("ordinary") << false << true << 0;
    QTest::newRow("drawn at once") << true << true << 1;
    QTest::newRow("drawn at once, hidden") << true << false << 0;
  }
  void labelDrawnAtOnce() {
    QFETCH(bool, atOnce);
    QFETCH(bool, shown);
    QFETCH(int, drawnBeforeReturn);
    QWidget window;
    window.resize(300, 80);
    auto* label = new orlin::Label(&window);
    label->setAutoFillBackground(true);
    label->setGeometry(10, 10, 200, 40);
    label->setText(QStringLiteral("Time"));
    label->setVisible(shown);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    int drawn = 0;
    EventCounter paints(label, QEvent::Paint, &drawn);

    if (atOnce)
      label->setTextDrawnAtOnce(QStringLiteral("12:34:56"));
    else
      label->setText(QStringLiteral("12:34:56"));
    QCOMPARE(drawn, drawnBeforeReturn);
    label->show();
    QTRY_COMPARE(drawn, 1);
    QCoreApplication::processEvents();
    QCOMPARE(drawn, 1);
    const QImage onScreen =
        window.screen()
            ->grabWindow(window.winId(), label->x(), label->y(), label->width(), label->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(onScreen, label->grab().toImage().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(orlin::testing::accessibleName(label), QStringLiteral("12:34:56"));
  }

  // "&About" shows as "About" with its A underlined, though no control
  // stands behind the label.
  void labelCaptionUnderlinesItsAccessKey() {
    const auto inkedBox = [](const QString& caption) {
      orlin::Label label;
      label.setText(caption);
      label.resize(80, 20);
      const QImage image = label.grab().toImage();
      const QRgb paper = image.pixel(image.width() - 1, image.height() - 1);
      QRect box;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixel(x, y) != paper) box |= QRect(x, y, 1, 1);
      return box;
    };
    const QRect plain = inkedBox(QStringLiteral("About"));
    const QRect marked = inkedBox(QStringLiteral("&About"));
    QCOMPARE(marked.right(), plain.right());
    QVERIFY(marked.bottom() > plain.bottom());
  }

  // A name shows as it is named: never as markup, never loading a picture
  // it points at, its "&" and line breaks kept, and a screen reader reads it
  // as it is. Labels that show names draw no accelerator marks; the others
  // show any name without "&" the same way.
  void labelShowsNamesAsTheyAre_data() {
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = pictures.filePath(QStringLiteral("seen.png"));
    QVERIFY(picture.save(path));
    orlin::testing::addHostileNameRows(path);
  }
  void labelShowsNamesAsTheyAre() {
    QFETCH(QString, name);
    for (const bool useMnemonic : {false, true}) {
      if (useMnemonic && name.contains(QLatin1Char('&'))) continue;
      orlin::Label label;
      label.setUseMnemonic(useMnemonic);
      label.resize(400, 120);
      label.setText(name);
      QCOMPARE(label.grab().toImage(), orlin::testing::drawnAsItIs(label, name));
      QCOMPARE(orlin::testing::accessibleName(&label), name);
    }
  }

  // What is typed into an editable combo box stays as typed: a prefix of an
  // item is not completed to it, and Enter adds nothing to the list. So for a
  // box made editable before it is shown and one made editable on the screen.
  void comboBoxNeitherCompletesNorKeeps_data() {
    QTest::addColumn<bool>("editableWhenShown");
    QTest::newRow("editable by design") << false;
    QTest::newRow("made editable on the screen") << true;
  }
  void comboBoxNeitherCompletesNorKeeps() {
    QFETCH(bool, editableWhenShown);
    QWidget window;
    auto* combo = new orlin::ComboBox(&window);
    combo->addItems({QStringLiteral("Orlin S300"), QStringLiteral("OrlinWriter")});
    combo->setEditable(!editableWhenShown);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo->setEditable(true);
    combo->setCurrentIndex(-1);
    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("Orl"));
    QCOMPARE(combo->currentText(), QStringLiteral("Orl"));
    QCOMPARE(combo->lineEdit()->selectedText(), QString());
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("Orl"));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
  QTemporaryDir pictures;
};

ORLIN_TEST_MAIN(tst_Controls)
#include "tst_controls.moc"
