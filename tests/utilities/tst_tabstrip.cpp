// The runtime's tab strip: rows of tabs over pages that cover the whole
// strip, chosen by mouse, keys, access keys and assistive tools.
#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <optional>

#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/TabStrip.h"

using orlin::TabStrip;
using orlin::testing::TestProgram;

namespace {

// Twelve captions in which a single & marks the next letter as the tab's access key and && stands
// for a literal ampersand. A is the access key of both 0 and 1, and D of both 2 and 8. Caption 9
// and caption 11 have no access key, and the tests rely on all of this.
const QStringList kCaptions = {QStringLiteral("Gener&al Controls"),
                               QStringLiteral("&Appearance"),
                               QStringLiteral("&Date and Time"),
                               QStringLiteral("Energy &Saver"),
                               QStringLiteral("Fi&le Exchange"),
                               QStringLiteral("E&xtensions Manager"),
                               QStringLiteral("&Monitors and Sound"),
                               QStringLiteral("&Internet"),
                               QStringLiteral("Startup &Disk"),
                               QStringLiteral("Chooser"),
                               QStringLiteral(".&Orlin"),
                               QStringLiteral("Fonts && Co")};

// A window holding a strip of twelve pages at the settings window's place,
// each page with one label at a design place.
class Holder : public orlin::Form {
  Q_OBJECT
 public:
  // Each page gets one label at (8, 76) in page coordinates, which the tests later find again by
  // the name Label<i>. The tab text is set only after the page is added, through setTabText. Page
  // 6 is left current, and every test that does not change it expects 6.
  Holder() {
    setCentralWidget(new QWidget);
    strip = new TabStrip(centralWidget());
    strip->setObjectName(QStringLiteral("SSTab1"));
    strip->setGeometry(0, 88, 569, 313);
    for (int i = 0; i < kCaptions.size(); ++i) {
      auto* page = new QWidget;
      auto* label = new QLabel(QStringLiteral("Page %1").arg(i), page);
      label->setObjectName(QStringLiteral("Label%1").arg(i));
      label->setGeometry(8, 76, 100, 17);
      strip->addTab(page, QString());
      strip->setTabText(i, kCaptions.at(i));
    }
    strip->setCurrentIndex(6);
    resize(574, 442);
  }
  // Owned by the central widget; tests reach the strip only through this pointer.
  TabStrip* strip;
};

// tabArea is in strip coordinates, but mouse events go to the tab bar, so the centre is mapped
// into the bar's own coordinates. For example, if the bar sat at strip (0, 0), the point would be
// unchanged.
QPoint centreOf(TabStrip* strip, int index) {
  return strip->tabBar()->mapFrom(strip, strip->tabArea(index).center());
}

// The tab bar, not the strip, carries the list of accessible tabs, so every accessibility check
// starts from the bar's interface.
QAccessibleInterface* rowsInterface(TabStrip* strip) {
  return QAccessible::queryAccessibleInterface(strip->tabBar());
}

}  // namespace

// Each slot opens the shared Holder form and checks one behaviour of its strip; init and cleanup
// wrap every slot.
class tst_TabStrip : public QObject {
  Q_OBJECT

 private:
  // The form is shown and activated before a slot uses it, so focus and keys reach its widgets;
  // pagesBuiltWhenFirstNeeded takes the form without this so it can check what happens before the
  // first show.
  Holder& open() {
    Holder& holder = orlin::forms().show<Holder>();
    holder.activateWindow();
    return holder;
  }

  // Emplaced before each slot and reset after it, so no slot sees the program state left by
  // another.
  std::optional<TestProgram> program;

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  // With 12 tabs and 6 per row there are 12 / 6 = 2 rows. The bar is as wide as the strip and as
  // tall as both rows, and tab i sits in row i / 6, so tab 7 starts at one row height.
  void twoRowsOfSix() {
    TabStrip* strip = open().strip;
    QCOMPARE(strip->tabsPerRow(), 6);
    QCOMPARE(strip->rowCount(), 2);
    QCOMPARE(strip->tabBar()->geometry(), QRect(0, 0, strip->width(), 2 * strip->rowHeight()));
    for (int i = 0; i < 12; ++i) QCOMPARE(strip->tabArea(i).top(), i / 6 * strip->rowHeight());
    // Index 12 is one past the last tab and gives an empty area rather than a stale one.
    QVERIFY(strip->tabArea(12).isNull());
  }

  // Each row spans the strip from edge to edge, its tabs side by side, each
  // wide enough for its caption.
  void rowsSpanTheStrip() {
    TabStrip* strip = open().strip;
    const QFontMetrics metrics(strip->tabBar()->font());
    for (int row = 0; row < 2; ++row) {
      // QRect::right is inclusive, so the last tab of a row ends at width - 1, and each tab starts
      // one pixel after its left neighbour ends.
      QCOMPARE(strip->tabArea(row * 6).left(), 0);
      QCOMPARE(strip->tabArea(row * 6 + 5).right(), strip->width() - 1);
      for (int i = row * 6; i < row * 6 + 5; ++i)
        QCOMPARE(strip->tabArea(i + 1).left(), strip->tabArea(i).right() + 1);
      // Widths are measured with the & hidden, as drawn; a tab only as wide as its text would fail
      // the strict comparison.
      for (int i = row * 6; i < row * 6 + 6; ++i)
        QVERIFY(strip->tabArea(i).width() >
                metrics.size(Qt::TextShowMnemonic, kCaptions.at(i)).width());
    }
  }

  // At 200 by 200 the tabs can no longer reach their natural widths; they must still stay inside
  // the strip and never overlap. The grab checks that painting at this size still produces an
  // image.
  void narrowStripKeepsTabsApart() {
    TabStrip* strip = open().strip;
    strip->resize(200, 200);
    for (int i = 0; i < 12; ++i) {
      QVERIFY(strip->rect().contains(strip->tabArea(i)));
      for (int other = i + 1; other < 12; ++other)
        QVERIFY(!strip->tabArea(i).intersects(strip->tabArea(other)));
    }
    QVERIFY(!strip->grab().isNull());
  }

  void fewerTabsPerRow() {
    TabStrip* strip = open().strip;
    // Four tabs a row gives 12 / 4 = 3 rows, and tab 8 opens the third row at 8 / 4 = 2 row
    // heights.
    strip->setTabsPerRow(4);
    QCOMPARE(strip->rowCount(), 3);
    QCOMPARE(strip->tabBar()->height(), 3 * strip->rowHeight());
    QCOMPARE(strip->tabArea(8).top(), 2 * strip->rowHeight());
  }

  // Places on a page are measured from the strip's top-left corner.
  void pagesCoverTheStrip() {
    TabStrip* strip = open().strip;
    for (int i = 0; i < strip->count(); ++i) {
      strip->setCurrentIndex(i);
      QWidget* page = strip->widget(i);
      // Each page starts at the strip's own origin, not below the rows, so a label placed at (8,
      // 76) in the design lands at (8, 76) in the strip.
      QCOMPARE(page->mapTo(strip, QPoint(0, 0)), QPoint(0, 0));
      QCOMPARE(page->size(), strip->size());
      for (int other = 0; other < strip->count(); ++other)
        QCOMPARE(strip->widget(other)->isVisible(), other == i);
      QWidget* label = page->findChild<QWidget*>(QStringLiteral("Label%1").arg(i));
      QCOMPARE(label->mapTo(strip, QPoint(0, 0)), QPoint(8, 76));
    }
    strip->setCurrentIndex(6);
    // The rows lie over the pages.
    QCOMPARE(strip->childAt(strip->tabArea(3).center()), strip->tabBar());
    // A later resize of the strip must carry through to the current page.
    strip->resize(400, 300);
    QCOMPARE(strip->widget(6)->size(), QSize(400, 300));
  }

  // Rows are named after the raw captions, & included.
  void clickChoosesPage_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < 12; ++i) QTest::newRow(qPrintable(kCaptions.at(i))) << i;
  }
  void clickChoosesPage() {
    QFETCH(int, index);
    TabStrip* strip = open().strip;
    // Exactly one tabBarClicked must fire for the click, carrying the clicked index as its first
    // argument.
    QSignalSpy clicked(strip, &QTabWidget::tabBarClicked);
    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, centreOf(strip, index));
    QCOMPARE(strip->currentIndex(), index);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), index);
    QVERIFY(strip->widget(index)->isVisible());
  }

  // The click on disabled tab 2 leaves page 6 current. Right from 1 then skips 2 and lands on 3.
  void disabledTabIsNotChosen() {
    TabStrip* strip = open().strip;
    strip->setTabEnabled(2, false);
    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, centreOf(strip, 2));
    QCOMPARE(strip->currentIndex(), 6);
    strip->setCurrentIndex(1);
    strip->tabBar()->setFocus();
    QTest::keyClick(strip->tabBar(), Qt::Key_Right);
    QCOMPARE(strip->currentIndex(), 3);
  }

  // Left and Right step by index and wrap across rows, so 5 goes to 6, and they stop at 0 and 11.
  // Down and Up move by one row, six indices, so 2 goes to 8; Down from 9 in the last row stays at
  // 9. Home and End go to 0 and 11.
  void keysChooseTabs_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Right") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("Right into the next row") << 5 << int(Qt::Key_Right) << 6;
    QTest::newRow("Right at the end") << 11 << int(Qt::Key_Right) << 11;
    QTest::newRow("Left") << 6 << int(Qt::Key_Left) << 5;
    QTest::newRow("Left at the start") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("Down") << 2 << int(Qt::Key_Down) << 8;
    QTest::newRow("Down in the last row") << 9 << int(Qt::Key_Down) << 9;
    QTest::newRow("Up") << 8 << int(Qt::Key_Up) << 2;
    QTest::newRow("Home") << 4 << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << 4 << int(Qt::Key_End) << 11;
  }
  void keysChooseTabs() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    TabStrip* strip = open().strip;
    strip->setCurrentIndex(from);
    // Focus given to the strip is passed on to the bar through its focus proxy, which is where the
    // keys are sent.
    strip->setFocus();
    QCOMPARE(strip->focusProxy(), strip->tabBar());
    QVERIFY(strip->tabBar()->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(strip->tabBar(), Qt::Key(key));
    QCOMPARE(strip->currentIndex(), to);
  }

  // Ctrl+Tab from a control on a page goes to the next page, as in QTabWidget.
  void ctrlTabFromAPage() {
    TabStrip* strip = open().strip;
    // The key goes to page 6 itself, not to the bar, and still moves the strip to page 7.
    QTest::keyClick(strip->widget(6), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(strip->currentIndex(), 7);
  }

  void accessKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("pages");
    // Shared keys accept either page carrying that letter, since which of the two is chosen is not
    // fixed here.
    QTest::newRow("X") << int(Qt::Key_X) << QList<int>{5};
    QTest::newRow("M") << int(Qt::Key_M) << QList<int>{6};
    QTest::newRow("A, shared") << int(Qt::Key_A) << QList<int>{0, 1};
    QTest::newRow("D, shared") << int(Qt::Key_D) << QList<int>{2, 8};
  }
  void accessKeys() {
    QFETCH(int, key);
    QFETCH(QList<int>, pages);
    Holder& holder = open();
    // Alt shortcuts are only delivered to the active window, so the test waits for it first.
    QVERIFY(QTest::qWaitForWindowActive(&holder));
    // Page 9 has no access key and appears in no expected list, so a key that did nothing would
    // fail.
    holder.strip->setCurrentIndex(9);
    QTest::keyClick(&holder, Qt::Key(key), Qt::AltModifier);
    QVERIFY(pages.contains(holder.strip->currentIndex()));
  }

  void accessibleTabs() {
    TabStrip* strip = open().strip;
    QAccessibleInterface* rows = rowsInterface(strip);
    QVERIFY(rows);
    QCOMPARE(rows->role(), QAccessible::PageTabList);
    QCOMPARE(rows->childCount(), 12);
    for (int i = 0; i < 12; ++i) {
      QAccessibleInterface* tab = rows->child(i);
      QVERIFY(tab);
      QCOMPARE(tab->role(), QAccessible::PageTab);
      QCOMPARE(tab->parent(), rows);
      QCOMPARE(rows->indexOfChild(tab), i);
      QCOMPARE(tab->state().selected, i == 6);
      QVERIFY(!tab->state().invisible);
      // The accessible rectangle of tab i is its tabArea moved to screen coordinates, and hit
      // testing at its centre must return that same tab.
      const QRect global(strip->mapToGlobal(strip->tabArea(i).topLeft()), strip->tabArea(i).size());
      QCOMPARE(tab->rect(), global);
      QCOMPARE(rows->childAt(global.center().x(), global.center().y()), tab);
    }
    // Names drop the access-key & and turn && into a single &.
    QCOMPARE(rows->child(0)->text(QAccessible::Name), QStringLiteral("General Controls"));
    QCOMPARE(rows->child(9)->text(QAccessible::Name), QStringLiteral("Chooser"));
    QCOMPARE(rows->child(11)->text(QAccessible::Name), QStringLiteral("Fonts & Co"));
    // The press action's binding is Alt plus the caption's marked letter, M for page 6, in the
    // platform's own notation.
    QCOMPARE(rows->child(6)->actionInterface()->keyBindingsForAction(
                 QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::ALT | Qt::Key_M).toString(QKeySequence::NativeText)});
    // Asking past the last tab yields null rather than an interface.
    QVERIFY(rows->child(12) == nullptr);
  }

  void accessiblePressChoosesPage() {
    Holder& holder = open();
    QVERIFY(QTest::qWaitForWindowActive(&holder));
    TabStrip* strip = holder.strip;
    QAccessibleInterface* tab = rowsInterface(strip)->child(9);
    // Press is the only action a tab offers; doing it makes page 9 current and marks that tab
    // selected.
    QCOMPARE(tab->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(strip->currentIndex(), 9);
    QVERIFY(tab->state().selected);
    // Once the bar has focus, the current tab reports itself focused and is the list's focus
    // child.
    strip->tabBar()->setFocus();
    QVERIFY(tab->state().focused);
    QCOMPARE(rowsInterface(strip)->focusChild(), tab);
  }

  void accessibleTabGoesWithItsPage() {
    TabStrip* strip = open().strip;
    QAccessibleInterface* last = rowsInterface(strip)->child(11);
    QVERIFY(last->isValid());
    // Removing tab 11 invalidates the interface already handed out for it and shrinks the list to
    // 11.
    strip->removeTab(11);
    QVERIFY(!last->isValid());
    QCOMPARE(rowsInterface(strip)->childCount(), 11);
  }

  // A page with a builder stays empty until it is first current: the page
  // current when the strip first shows is built then, the others when
  // chosen or asked for, each once, and the design's properties reach what
  // the builder made.
  void pagesBuiltWhenFirstNeeded() {
    // The form is taken without being shown, so no page has been built yet.
    Holder& holder = orlin::forms().form<Holder>();
    TabStrip* strip = holder.strip;
    QList<int> built;
    for (int page : {2, 3, 6})
      strip->setPageBuilder(strip->widget(page), [&built, page](QWidget* into) {
        built << page;
        auto* made = new QLabel(QStringLiteral("Made"), into);
        made->setObjectName(QStringLiteral("Made%1").arg(page));
        made->setProperty("backColor", QStringLiteral("&H000000FF&"));
      });
    QVERIFY(built.isEmpty());
    QVERIFY(!strip->isPageBuilt(6));
    // Page 0 has no builder, so it counts as built from the start.
    QVERIFY(strip->isPageBuilt(0));

    holder.show();
    // Showing the form builds only page 6, the current one.
    QCOMPARE(built, QList<int>{6});
    QVERIFY(holder.findChild<QLabel*>(QStringLiteral("Made6"))->isVisible());

    // buildPage builds page 3 without making it current, so what it made stays hidden until the
    // tab is clicked, and the click does not build it again.
    strip->buildPage(3);
    QCOMPARE(built, (QList<int>{6, 3}));
    auto* three = holder.findChild<QLabel*>(QStringLiteral("Made3"));
    QVERIFY(!three->isVisible());
    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, centreOf(strip, 3));
    QVERIFY(three->isVisible());

    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, centreOf(strip, 2));
    QCOMPARE(built, (QList<int>{6, 3, 2}));
    auto* two = holder.findChild<QLabel*>(QStringLiteral("Made2"));
    QVERIFY(two->isVisible());
    // The backColor set by the builder must come out as the red window colour the test expects.
    QCOMPARE(two->palette().color(QPalette::Window), QColor(Qt::red));

    // Revisiting pages and calling buildPage again must not run any builder a second time.
    for (int page : {6, 2, 3}) strip->setCurrentIndex(page);
    strip->buildPage(2);
    QCOMPARE(built, (QList<int>{6, 3, 2}));
    QVERIFY(strip->isPageBuilt(2) && strip->isPageBuilt(3) && strip->isPageBuilt(6));
  }

  // A builder given to the page already on screen builds it at once, and
  // what it makes shows.
  void builderForThePageOnScreen() {
    TabStrip* strip = open().strip;
    // The current page is already on screen, so the builder runs at once.
    strip->setPageBuilder(strip->currentWidget(), [](QWidget* into) {
      auto* frame = new QWidget(into);
      frame->setObjectName(QStringLiteral("Frame"));
      new QLabel(QStringLiteral("Inside"), frame);
    });
    QVERIFY(strip->isPageBuilt(strip->currentIndex()));
    auto* frame = strip->currentWidget()->findChild<QWidget*>(QStringLiteral("Frame"));
    // Widgets made under an already-visible parent stay hidden unless shown, so the strip must
    // show what the builder added, nested children included.
    QVERIFY(frame->isVisible());
    QVERIFY(frame->findChild<QLabel*>()->isVisible());
  }

  void drawsEveryState() {
    Holder& holder = open();
    // Pages 0, 5 and 10 with the bar focused cover a current tab at the start of a row, at the end
    // of a row and in the second row.
    for (int i = 0; i < 12; i += 5) {
      holder.strip->setCurrentIndex(i);
      holder.strip->tabBar()->setFocus();
      QVERIFY(!holder.strip->grab().isNull());
    }
    holder.strip->setTabEnabled(3, false);
    // Hovering tab 4 beside disabled tab 3 adds the hover and disabled states to the painting
    // check.
    QTest::mouseMove(holder.strip->tabBar(), centreOf(holder.strip, 4));
    QVERIFY(!holder.strip->grab().isNull());
  }
};

ORLIN_TEST_MAIN(tst_TabStrip)
#include "tst_tabstrip.moc"
