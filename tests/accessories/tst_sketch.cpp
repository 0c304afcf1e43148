// The sketch pad: points under the pointer, pen widths, Erase, and a drawing
// that lasts until Erase or the window closes.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "Pixels.h"
#include "TestMain.h"
#include "accessories/Form12.h"
#include "accessories/Form18.h"
#include "runtime/DrawingSurface.h"
#include "runtime/Forms.h"

using orlin::DrawingSurface;
using orlin::forms;
using orlin::accessories::Form18;
using orlin::testing::action;

namespace {

// The background of an untouched drawing; inked counts every pixel of any other colour.
const QColor kPaper(0xE0, 0xE0, 0xE0);

// qobject_cast gives null if the client area is not a DrawingSurface, which freshWindow checks.
DrawingSurface* surface(Form18& sketch) { return qobject_cast<DrawingSurface*>(sketch.client()); }

// A movement of the pointer over the window, with these buttons held.
void move(Form18& sketch, QPoint at, Qt::MouseButtons buttons = Qt::NoButton) {
  QWidget* area = sketch.client();
  // No button is pressed or released by this event; `buttons` are only reported as held during the
  // move.
  QMouseEvent event(QEvent::MouseMove, QPointF(at), area->mapToGlobal(QPointF(at)), Qt::NoButton,
                    buttons, Qt::NoModifier);
  // sendEvent delivers the event synchronously, so the image is updated when move returns.
  QApplication::sendEvent(area, &event);
}

// Pixels of the drawing that are not paper.
int inked(const QImage& image) { return orlin::testing::inked(image, kPaper); }

}  // namespace

class tst_Sketch : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void freshWindow() {
    Form18& sketch = forms().show<Form18>();
    QCOMPARE(sketch.clientSize(), QSize(405, 343));
    QVERIFY(surface(sketch));
    QCOMPARE(surface(sketch)->drawWidth(), 1);
    QCOMPARE(inked(surface(sketch)->image()), 0);
    QCOMPARE(surface(sketch)->image().pixelColor(10, 10), kPaper);
  }

  // Each movement leaves one separate point under the pointer, whatever
  // buttons are held: never a line from the last position.
  void everyMovementPlotsOnePoint_data() {
    QTest::addColumn<QByteArray>("pen");
    QTest::addColumn<int>("width");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::newRow("1 pixel, no button")
        << QByteArray("mpix") << 1 << Qt::MouseButtons(Qt::NoButton);
    QTest::newRow("1 pixel, left alone")
        << QByteArray("mpix") << 1 << Qt::MouseButtons(Qt::LeftButton);
    QTest::newRow("2 pixels, left alone")
        << QByteArray("mpix2") << 2 << Qt::MouseButtons(Qt::LeftButton);
    QTest::newRow("2 pixels, right")
        << QByteArray("mpix2") << 2 << Qt::MouseButtons(Qt::RightButton);
    QTest::newRow("3 pixels, left and right")
        << QByteArray("mpix3") << 3 << (Qt::LeftButton | Qt::RightButton);
    QTest::newRow("3 pixels, left alone")
        << QByteArray("mpix3") << 3 << Qt::MouseButtons(Qt::LeftButton);
  }
  void everyMovementPlotsOnePoint() {
    QFETCH(QByteArray, pen);
    QFETCH(int, width);
    QFETCH(Qt::MouseButtons, buttons);
    Form18& sketch = forms().show<Form18>();
    // Each pen action sets the width of the square plotted per movement.
    action(&sketch, QString::fromLatin1(pen))->trigger();
    move(sketch, QPoint(40, 40), buttons);
    move(sketch, QPoint(90, 60), buttons);
    const QImage drawn = surface(sketch)->image();
    // Two points of width × width pixels each: width 3 gives 2 × 9 = 18.
    QCOMPARE(inked(drawn), 2 * width * width);
    QVERIFY(QColor(drawn.pixel(40, 40)) != kPaper);
    QVERIFY(QColor(drawn.pixel(90, 60)) != kPaper);
    QCOMPARE(surface(sketch)->currentPoint(), QPoint(90, 60));
  }

  void eraseClearsAndKeepsThePen() {
    Form18& sketch = forms().show<Form18>();
    action(&sketch, "mpix3")->trigger();
    move(sketch, QPoint(30, 30));
    action(&sketch, "mde")->trigger();
    QCOMPARE(inked(surface(sketch)->image()), 0);
    // Erase also sends the current point back to the origin.
    QCOMPARE(surface(sketch)->currentPoint(), QPoint(0, 0));
    move(sketch, QPoint(50, 50), Qt::LeftButton);
    // 9 is 3 × 3, proving the 3-pixel pen survives Erase.
    QCOMPARE(inked(surface(sketch)->image()), 9);
  }

  // The drawing stays through covering and repainting, and goes with the window.
  void drawingLastsUntilTheWindowCloses() {
    Form18& sketch = forms().show<Form18>();
    QVERIFY(QTest::qWaitForWindowExposed(&sketch));
    action(&sketch, "mpix2")->trigger();
    // Four moves at x = 20, 30, 40 and 50 with the 2-pixel pen give 4 × 4 = 16 inked pixels.
    for (int x = 20; x < 60; x += 10) move(sketch, QPoint(x, 20));
    sketch.hide();
    sketch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sketch));
    sketch.client()->repaint();
    // grab() captures what is painted, so this checks the repaint and not only the stored image.
    QCOMPARE(inked(sketch.client()->grab().toImage()), 4 * 4);

    sketch.close();
    QVERIFY(!forms().isLoaded<Form18>());
    // The closed pad was unloaded; the new one starts blank with width 1.
    Form18& fresh = forms().show<Form18>();
    QCOMPARE(inked(surface(fresh)->image()), 0);
    QCOMPARE(surface(fresh)->drawWidth(), 1);
  }

  void aboutShowsTheVersion() {
    Form18& sketch = forms().show<Form18>();
    action(&sketch, "mab")->trigger();
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages[0].title, QStringLiteral("Orlin Vestra"));
    QCOMPARE(program->host().messages[0].text, QStringLiteral("Version 1.0"));
  }

  void quitEndsTheWholeProgram() {
    forms().show<orlin::accessories::Form12>();
    Form18& sketch = forms().show<Form18>();
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    // Quit from the sketch pad must also close the launcher.
    action(&sketch, "drawex")->trigger();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(forms().loadedCount(), 0);
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Sketch)
#include "tst_sketch.moc"
