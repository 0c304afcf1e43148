// The settings window's twelve pages: the two-row tab strip, its captions,
// and choosing a page by access key or as a screen reader does.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include "Controls.h"
#include "SettingsWindow.h"
#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/TabStrip.h"
#include "runtime/Units.h"
#include "utilities/Form0.h"

using orlin::forms;
using orlin::testing::control;
using orlin::testing::TestProgram;
using orlin::utilities::Form0;
using namespace orlin::testing::settings;

// How a user shows a page.
enum class Route { ClickTab, Keys, ArrowOnTabs, AssistiveTool };
Q_DECLARE_METATYPE(Route)

class tst_SettingsPages : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void tabStripAsDesigned() {
    Form0& window = open();
    QTabWidget* tabs = strip(window);
    QCOMPARE(tabs->count(), 12);
    QCOMPARE(static_cast<orlin::TabStrip*>(tabs)->rowCount(), 2);
    QCOMPARE(static_cast<orlin::TabStrip*>(tabs)->tabsPerRow(), 6);
    for (int page = 0; page < 12; ++page) {
      QCOMPARE(tabs->tabText(page), kTabCaptions.at(page));
      QVERIFY(tabs->isTabEnabled(page));
      QVERIFY(tabs->tabIcon(page).isNull());
    }
    QCOMPARE(tabs->currentIndex(), 6);
    QVERIFY(control(&window, QStringLiteral("Picture1"))->isVisible());
  }

  // The window opens with only its first page made; a page is made, whole,
  // the first time the user shows it, whichever way, and it answers at once.
  void pagesAreMadeWhenFirstShown_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("beeps");
    QTest::newRow("click on the tab")
        << Route::ClickTab << QKeySequence() << 9 << "Command4" << Action::Click << 1;
    QTest::newRow("access key") << Route::Keys << QKeySequence(Qt::ALT | Qt::Key_L) << 4 << "List1"
                                << Action::ClickItem << 9;
    QTest::newRow("Ctrl+Tab") << Route::Keys << QKeySequence(Qt::CTRL | Qt::Key_Tab) << 7 << "Text6"
                              << Action::Type << 1;
    QTest::newRow("Ctrl+Shift+Tab")
        << Route::Keys << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab) << 5 << "Check4"
        << Action::Click << 9;
    QTest::newRow("arrow key on the tabs")
        << Route::ArrowOnTabs << QKeySequence(Qt::Key_Up) << 0 << "Check1" << Action::Click << 1;
    QTest::newRow("assistive tool")
        << Route::AssistiveTool << QKeySequence() << 8 << "Command2" << Action::Click << 1;
  }

  void pagesAreMadeWhenFirstShown() {
    QFETCH(Route, route);
    QFETCH(QKeySequence, keys);
    QFETCH(int, page);
    QFETCH(QString, target);
    QFETCH(Action, action);
    QFETCH(int, beeps);
    Form0& window = open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* tabs = static_cast<orlin::TabStrip*>(strip(window));
    for (int other = 0; other < 12; ++other)
      QCOMPARE(tabs->isPageBuilt(other), other == 6 || other == 1);
    QVERIFY(tabs->widget(page)->findChildren<QWidget*>().isEmpty());
    QVERIFY(!window.findChild<QWidget*>(target));

    switch (route) {
      case Route::ClickTab:
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                          tabs->tabBar()->mapFrom(tabs, tabs->tabArea(page).center()));
        break;
      case Route::Keys:
        QTest::keySequence(QApplication::focusWidget(), keys);
        break;
      case Route::ArrowOnTabs:
        tabs->tabBar()->setFocus();
        QTest::keySequence(tabs->tabBar(), keys);
        break;
      case Route::AssistiveTool:
        choosePage(window, page);
        break;
    }
    QCOMPARE(tabs->currentIndex(), page);
    for (int other = 0; other < 12; ++other)
      QCOMPARE(tabs->isPageBuilt(other), other == 6 || other == 1 || other == page);

    // Whole: every control of the design shows, and reads to a screen
    // reader as it is seen.
    const auto controls = tabs->widget(page)->findChildren<QWidget*>();
    QVERIFY(!controls.isEmpty());
    for (QWidget* made : controls) {
      // Qt's own parts of a control (a list's scroll bars) come and go.
      if (made->objectName().isEmpty() || made->objectName().startsWith(QLatin1String("qt_")))
        continue;
      QVERIFY2(made->isVisible(), qPrintable(made->objectName()));
      const QString name = QAccessible::queryAccessibleInterface(made)->text(QAccessible::Name);
      if (made->focusPolicy() & Qt::TabFocus)
        QVERIFY2(!name.trimmed().isEmpty() && name != made->objectName(),
                 qPrintable(made->objectName()));
    }

    act(window, page, target, action, QStringLiteral("1"));
    QCOMPARE(program->host().beeps, beeps);
  }

  // The focus that leaves a page for one shown the first time lands on the
  // new page's first control, as on any other page.
  void focusMovesIntoAPageMadeLate() {
    Form0& window = open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    choosePage(window, 9);
    QWidget* printer = control(&window, QStringLiteral("Text7"));
    printer->setFocus();
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(strip(window)->currentIndex(), 4);
    QCOMPARE(QApplication::focusWidget(), control(&window, QStringLiteral("List1")));
  }

  // Every caption fits its tab: rows of six, nothing cut off, no overlaps.
  void tabCaptionsFit() {
    Form0& window = open();
    auto* tabs = static_cast<orlin::TabStrip*>(strip(window));
    const QFontMetrics metrics(tabs->tabBar()->font());
    for (int page = 0; page < 12; ++page) {
      const QRect area = tabs->tabArea(page);
      QVERIFY(tabs->rect().contains(area));
      QVERIFY2(area.width() > metrics.size(Qt::TextShowMnemonic, kTabCaptions.at(page)).width() + 8,
               qPrintable(kTabCaptions.at(page)));
      QCOMPARE(area.top(), page / 6 * tabs->rowHeight());
      for (int other = page + 1; other < 12; ++other)
        QVERIFY(!area.intersects(tabs->tabArea(other)));
    }
    // No page control lies under the tabs.
    QVERIFY(2 * tabs->rowHeight() <= orlin::twips(720));
  }

  void accessKeysChoosePages_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("M") << int(Qt::Key_M) << QList<int>{6};
    QTest::newRow("X") << int(Qt::Key_X) << QList<int>{5};
    QTest::newRow("L") << int(Qt::Key_L) << QList<int>{4};
    QTest::newRow("S") << int(Qt::Key_S) << QList<int>{3};
    QTest::newRow("I") << int(Qt::Key_I) << QList<int>{7};
    QTest::newRow("O") << int(Qt::Key_O) << QList<int>{10};
    QTest::newRow("A, shared") << int(Qt::Key_A) << QList<int>{0, 1};
    QTest::newRow("D, shared") << int(Qt::Key_D) << QList<int>{2, 8};
  }

  void accessKeysChoosePages() {
    QFETCH(int, key);
    QFETCH(QList<int>, pages);
    Form0& window = open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    choosePage(window, 9);
    QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
    QVERIFY2(pages.contains(strip(window)->currentIndex()),
             qPrintable(QString::number(strip(window)->currentIndex())));
  }

  // The Tab key goes round the tabs, "&Quit" and the shown page's controls
  // in the design's order, and never into a page that is not shown.
  void tabKeyGoesRoundThePage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Monitors and Sound, shown at start")
        << 6 << QStringList{"Combo1", "List4", "Slider1"};
    QTest::newRow(".Orlin") << 10 << QStringList{"Text9", "Text10", "Text11", "Text12", "Text14"};
    QTest::newRow("General Controls, inside a frame") << 0 << QStringList{"Check1"};
    QTest::newRow("Chooser") << 9
                             << QStringList{"Combo2", "Text7", "Command5", "Command6", "Command4"};
    // Their several-line text boxes pass the Tab key on, as one-line ones do.
    QTest::newRow("Date and Time") << 2 << QStringList{"Text1", "Text2"};
    QTest::newRow("Internet, inside a frame") << 7 << QStringList{"Text5", "Text6"};
    QTest::newRow("Extensions Manager")
        << 5 << QStringList{"List3", "Check3", "Check4", "Text8", "Command7", "Command8"};
  }

  void tabKeyGoesRoundThePage() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    Form0& window = open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    choosePage(window, page);
    QWidget* rows = strip(window)->tabBar();
    rows->setFocus();
    QStringList visited;
    for (int step = 0; step < 20 && visited.size() < order.size() + 2; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      if (focused == rows) break;
      // An editable combo box hands the focus to its text field.
      if (focused->parentWidget() && qobject_cast<QComboBox*>(focused->parentWidget()))
        focused = focused->parentWidget();
      visited << focused->objectName();
    }
    QCOMPARE(visited, QStringList{"Command1"} + order);
  }

  void tabsAreAccessiblePageTabs() {
    Form0& window = open();
    for (int page = 0; page < 12; ++page) {
      QString name = kTabCaptions.at(page);
      name.remove(QLatin1Char('&'));
      QAccessibleInterface* tab = pageTab(&window, name);
      QVERIFY2(tab, qPrintable(name));
      QCOMPARE(tab->role(), QAccessible::PageTab);
      QCOMPARE(tab->state().selected, page == 6);
      QCOMPARE(tab->parent()->indexOfChild(tab), page);
      QVERIFY(tab->rect().isValid());
    }
  }

 private:
  std::optional<TestProgram> program;
};

ORLIN_TEST_MAIN(tst_SettingsPages)
#include "tst_settings_pages.moc"
