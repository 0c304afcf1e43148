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
    QVERIFY(!control(&window, QStringLiteral("Combo2"))->isVisible());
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
