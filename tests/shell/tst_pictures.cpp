// Every window looks as it did when its reference picture was taken: drawn
// offscreen at 96 dpi with the suite's fonts, compared pixel by pixel with a
// small tolerance for antialiasing. A window that differs leaves its picture
// and a picture of the differences (red where they differ) in the test's
// working folder.
//
// After a change meant to alter how windows look, take new references with
//   ORLIN_UPDATE_PICTURES=1 ctest --test-dir build/ci -R "tst_pictures|tst_browser$"
// and look at the changed pictures in tests/pictures before committing.
//
// The same windows show every colour their designs give exactly: each
// window, frame, label and graphical button shows its design colour on
// the most of what shows of its own surface; and each picture box shows
// its whole picture.
#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegion>
#include <QStyleHints>
#include <QTest>
#include <optional>
#include <tuple>

#include "Pictures.h"
#include "TestMain.h"
#include "Windows.h"
#include "runtime/Timer.h"
#include "runtime/Units.h"

namespace {

QRect placeIn(const QWidget* widget, const QWidget* window) {
  return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// What shows of a widget's own surface, in the window's pixels: its place,
// less its children and whatever lies in front of it (later siblings of it
// and of its containers), within its containers.
QRegion ownSurface(const QWidget* widget, const QWidget* window) {
  QRegion surface(placeIn(widget, window));
  for (const QObject* child : widget->children())
    if (auto* inside = qobject_cast<const QWidget*>(child);
        inside && inside->isVisible() && !inside->isWindow())
      surface -= placeIn(inside, window);
  for (const QWidget* part = widget; part != window; part = part->parentWidget()) {
    const QObjectList& siblings = part->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(part) + 1; i < siblings.size(); ++i)
      if (auto* front = qobject_cast<const QWidget*>(siblings[i]);
          front && front->isVisible() && !front->isWindow())
        surface -= placeIn(front, window);
    surface &= placeIn(part->parentWidget(), window);
  }
  return surface;
}

// The colour most pixels of the region have, or an invalid colour when none
// shows.
QColor mostOf(const QImage& image, const QRegion& region) {
  QHash<QRgb, int> counts;
  for (const QRect& rect : region)
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int count = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > count) std::tie(most, count) = std::tuple(it.key(), it.value());
  return count > 0 ? QColor(most) : QColor();
}

// Every window, frame, label and graphical button whose design gives it a
// colour, and that does not show it on the most of its surface, as
// `name: design #rrggbb, drawn #rrggbb`. A label showing a picture is left
// out: the picture is not its fill.
QStringList coloursAmiss(QMainWindow* window) {
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  QStringList amiss;
  const auto check = [&](const QWidget* widget, const QRegion& surface) {
    const QColor design = orlin::vbColor(widget->property("backColor").toString());
    const QColor drawn = mostOf(image, surface);
    if (design.isValid() && drawn.isValid() && drawn != design)
      amiss << QStringLiteral("%1: design %2, drawn %3")
                   .arg(widget->objectName(), design.name(), drawn.name());
  };
  check(window, ownSurface(window->centralWidget(), window));
  for (QWidget* widget : window->centralWidget()->findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->property("picture").toString().isEmpty()) continue;
    if (qobject_cast<QAbstractButton*>(widget)) {
      // Inside the raised edge and the mark of the focus.
      check(widget, ownSurface(widget, window) & placeIn(widget, window).adjusted(2, 2, -2, -2));
    } else if (qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
               QLatin1String(widget->metaObject()->className()) == QLatin1String("QFrame")) {
      check(widget, ownSurface(widget, window));
    }
  }
  return amiss;
}

// Where a picture is not transparent, in its own device-independent pixels.
QRect opaquePart(const QPixmap& picture) {
  const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  QRect part;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) part |= QRect(x, y, 1, 1);
  const qreal ratio = picture.devicePixelRatio();
  return QRectF(part.topLeft() / ratio, part.size() / ratio).toAlignedRect();
}

// Every picture box whose picture the window covers or cuts off in part,
// as `name: hidden x,y wxh`.
QStringList picturesCut(QMainWindow* window) {
  QStringList cut;
  for (QLabel* box : window->findChildren<QLabel*>()) {
    if (!box->isVisible() || box->property("picture").toString().isEmpty() ||
        box->pixmap().isNull())
      continue;
    const QRect opaque = opaquePart(box->pixmap()).translated(placeIn(box, window).topLeft());
    const QRegion hidden = QRegion(opaque) - ownSurface(box, window);
    if (!hidden.isEmpty()) {
      const QRect rect = hidden.boundingRect();
      cut << QStringLiteral("%1: hidden %2,%3 %4x%5")
                 .arg(box->objectName())
                 .arg(rect.x())
                 .arg(rect.y())
                 .arg(rect.width())
                 .arg(rect.height());
    }
  }
  return cut;
}

}  // namespace

class tst_Pictures : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    // A caret shows steadily instead of blinking.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void everyWindowLooksAsBefore_data() { orlin::testing::addEveryState(); }
  void everyWindowLooksAsBefore() {
    QFETCH(orlin::testing::Open, open);
    orlin::Form* window = open();
    // Drawn as it opens, before any timer's first tick (the desktop's clock
    // would show the time of the test).
    for (orlin::Timer* timer : window->findChildren<orlin::Timer*>()) timer->setEnabled(false);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    orlin::testing::expectLooksAsBefore(
        window, orlin::testing::pictureName(QString::fromLatin1(QTest::currentDataTag())));
  }

  // Each drop-down menu of a window, as it drops down from its menu bar.
  void everyMenuLooksAsBefore_data() {
    QTest::addColumn<orlin::testing::Open>("open");
    QTest::newRow("Form11 (desktop)") << orlin::testing::show<orlin::shell::Form11>();
    QTest::newRow("Form13 (word processor)") << orlin::testing::show<orlin::accessories::Form13>();
    QTest::newRow("Form18 (sketch pad)") << orlin::testing::show<orlin::accessories::Form18>();
    QTest::newRow("Form1 (diskwright)") << orlin::testing::show<orlin::diskwright::Form1>();
  }
  void everyMenuLooksAsBefore() {
    QFETCH(orlin::testing::Open, open);
    orlin::Form* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QList<QMenu*> menus = window->menuBar()->findChildren<QMenu*>();
    QVERIFY(!menus.isEmpty());
    for (QMenu* menu : menus) {
      // Qt's own menus (the menu bar's overflow) bear no name; an empty menu
      // drops nothing down.
      if (menu->objectName().isEmpty() || menu->actions().isEmpty()) continue;
      menu->popup(window->mapToGlobal(QPoint(0, 0)));
      QVERIFY(QTest::qWaitForWindowExposed(menu));
      orlin::testing::expectLooksAsBefore(
          menu, orlin::testing::pictureName(QString::fromLatin1(QTest::currentDataTag()) +
                                            QStringLiteral(" menu ") + menu->objectName()));
      menu->hide();
    }
  }

  void everyDesignColourShows_data() { orlin::testing::addEveryState(); }
  void everyDesignColourShows() {
    QFETCH(orlin::testing::Open, open);
    orlin::Form* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    const QStringList amiss = coloursAmiss(window);
    QVERIFY2(amiss.isEmpty(), qPrintable(amiss.join(QLatin1Char('\n'))));
  }

  // What shows of a picture box is its whole picture: nothing in front of it
  // and no edge of its window cuts the picture off.
  void everyPictureShowsWhole_data() { orlin::testing::addEveryState(); }
  void everyPictureShowsWhole() {
    QFETCH(orlin::testing::Open, open);
    orlin::Form* window = open();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->grab();  // pictures are made when first drawn
    const QStringList cut = picturesCut(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

 private:
  std::optional<orlin::testing::TestProgram> program;
};

ORLIN_TEST_MAIN(tst_Pictures)

#include "tst_pictures.moc"
