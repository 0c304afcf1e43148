// The settings window Form0 and its sound-info window Form10, in
// both programs that show them: every place and caption of the design, every
// beep, every message, the printer and extension lists, and the lifecycle of
// the two windows in settara.
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <optional>

#include "TestMain.h"
#include "runtime/Forms.h"
#include "runtime/Label.h"
#include "runtime/Slider.h"
#include "runtime/TabStrip.h"
#include "runtime/TextBox.h"
#include "runtime/Units.h"
#include "utilities/Form0.h"
#include "utilities/Form10.h"

using orlin::forms;
using orlin::testing::TestProgram;
using orlin::utilities::Form0;
using orlin::utilities::Form10;

namespace {

// messages compares each message box's title with these exactly, trailing space included.
const QString kVestra = QStringLiteral("Orlin Vestra");
const QString kSettara = QStringLiteral("Orlin Settara ");

// Kept with their access keys so tabStripAsDesigned can compare the tab texts as shown; choosePage
// and the accessibility tests strip the "&" before searching.
const QStringList kTabCaptions = {QStringLiteral("Gener&al Controls"),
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
                                  QStringLiteral(".Orlin Font Manager")};

// The printer list a fresh window shows, in order; the addPrinter rows are built around this
// order.
const QStringList kPrinters = {QStringLiteral("Orlin S300"), QStringLiteral("OrlinWriter"),
                               QStringLiteral("S400"), QStringLiteral("S520"),
                               QStringLiteral("S820/820D")};
// Unsorted, as a fresh window shows them; added extensions go after the last of these.
const QStringList kExtensions = {QStringLiteral("OrlinWriter"), QStringLiteral("System "),
                                 QStringLiteral("Find File"), QStringLiteral("S300")};

// Converts each design value through orlin::twips separately.
QRect twipsRect(int left, int top, int width, int height) {
  return {orlin::twips(left), orlin::twips(top), orlin::twips(width), orlin::twips(height)};
}

// A missing name, or a child of a type other than T, aborts the whole run through qFatal instead
// of failing one test. findChild searches all descendants, so controls inside frames and pages are
// found.
template <class T = QWidget>
T* control(QWidget* window, const QString& name) {
  T* found = window->findChild<T*>(name);
  if (!found) qFatal("no control %s", qPrintable(name));
  return found;
}

// Collects the texts of a list box or combo box in row order; any other widget yields an empty
// list.
QStringList itemsOf(const QWidget* list) {
  QStringList items;
  if (auto* box = qobject_cast<const QListWidget*>(list))
    for (int i = 0; i < box->count(); ++i) items << box->item(i)->text();
  if (auto* combo = qobject_cast<const QComboBox*>(list))
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// The casts are tried in this order and the first match decides, so a check box reports its button
// text; an unlisted widget gives an empty string.
QString captionOf(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(widget)) return frame->title();
  if (auto* box = qobject_cast<const orlin::TextBox*>(widget)) return box->toPlainText();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  return {};
}

// The page tab of that caption (without "&"), as a screen reader finds it.
QAccessibleInterface* pageTab(QWidget* window, const QString& name) {
  // A recursive depth-first walk over the accessible children; std::function is needed because a
  // lambda cannot name itself.
  std::function<QAccessibleInterface*(QAccessibleInterface*)> search =
      [&](QAccessibleInterface* node) {
        if (!node) return static_cast<QAccessibleInterface*>(nullptr);
        if (node->role() == QAccessible::PageTab && node->text(QAccessible::Name) == name)
          return node;
        for (int i = 0; i < node->childCount(); ++i)
          if (QAccessibleInterface* found = search(node->child(i))) return found;
        return static_cast<QAccessibleInterface*>(nullptr);
      };
  // A null root gives null, which choosePage reports with the page's name.
  return search(QAccessible::queryAccessibleInterface(window));
}

// Chooses a page the way an assistive tool does: presses its tab.
void choosePage(Form0& window, int page) {
  // page must be 0..11; "Fi&le Exchange" is searched for as "File Exchange".
  QString name = kTabCaptions.at(page);
  name.remove(QLatin1Char('&'));
  QAccessibleInterface* tab = pageTab(&window, name);
  QVERIFY2(tab, qPrintable(name));
  // Pressing goes through the accessibility action, as an assistive tool would, and the check
  // below makes sure SSTab1 followed.
  tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(control<QTabWidget>(&window, QStringLiteral("SSTab1"))->currentIndex(), page);
}

void clickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void clickCheck(QCheckBox* box) {
  // Clicks 7 pixels from the left at half height, on the indicator: a box 20 pixels high is
  // clicked at (7, 10).
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

void clickItem(QListWidget* list, int row) {
  // visualItemRect is in viewport coordinates, so the click goes to the viewport, not to the list
  // widget.
  const QRect item = list->visualItemRect(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

// Chooses an item from a combo box's drop-down list with the mouse.
void chooseItem(QComboBox* combo, int row) {
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  // Measuring waits until the popup shows; after the click, its closing and the new current index
  // are checked.
  QTRY_VERIFY(view->isVisible());
  const QRect item = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(combo->currentIndex(), row);
}

// Rebuilds the style option a QSlider paints with, so subControlRect returns the thumb where the
// slider draws it; for Slider1's starting value 0 that is the minimum end.
QRect thumbOf(QSlider* slider) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  option.singleStep = slider->singleStep();
  option.pageStep = slider->pageStep();
  option.tickPosition = slider->tickPosition();
  option.tickInterval = slider->tickInterval();
  option.upsideDown = slider->invertedAppearance();
  // No sub-control is marked active; only the handle's rect is asked for.
  option.subControls = QStyle::SC_None;
  return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                         slider);
}

enum class Action { Click, ClickTrack, ClickThumb, Type, ChooseItem, ClickItem };

// Does to a control what a user does, on its own page.
void act(Form0& window, int page, const QString& name, Action action, const QString& argument) {
  // The page is chosen first, so the control is visible and takes mouse and key events.
  choosePage(window, page);
  QWidget* target = control(&window, name);
  switch (action) {
    case Action::Click:
      // Check boxes are clicked on their indicator, and other controls at their centre.
      if (auto* check = qobject_cast<QCheckBox*>(target))
        clickCheck(check);
      else
        clickOn(target);
      break;
    case Action::ClickTrack: {
      auto* slider = static_cast<QSlider*>(target);
      // The click lands 10 pixels from the right end at the thumb's height, which misses the thumb
      // unless the thumb sits at that end.
      QTest::mouseClick(slider, Qt::LeftButton, {},
                        QPoint(slider->width() - 10, thumbOf(slider).center().y()));
      break;
    }
    case Action::ClickThumb: {
      auto* slider = static_cast<QSlider*>(target);
      QTest::mouseClick(slider, Qt::LeftButton, {}, thumbOf(slider).center());
      break;
    }
    case Action::Type:
      target->setFocus();
      // An editable combo box takes keys in its line edit, and focus is set first so the keys land
      // where a user's would.
      if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
      QTest::keyClicks(target, argument);
      break;
    case Action::ChooseItem:
      // argument holds the row as text; toInt of anything non-numeric gives 0.
      chooseItem(static_cast<QComboBox*>(target), argument.toInt());
      break;
    case Action::ClickItem:
      clickItem(static_cast<QListWidget*>(target), argument.toInt());
      break;
  }
}

}  // namespace

// Needed for QTest::addColumn<Action> and QFETCH.
Q_DECLARE_METATYPE(Action)

class tst_Settings : public QObject {
  Q_OBJECT

 private:
  Form0& open() {
    Form0& window = forms().show<Form0>();
    // Activating the window lets keyboard input such as Alt access keys reach it.
    window.activateWindow();
    return window;
  }
  QTabWidget* strip(Form0& window) {
    return control<QTabWidget>(&window, QStringLiteral("SSTab1"));
  }

  // Engaged by init and emptied by cleanup, so each test function and data row starts with a fresh
  // host and no windows. Tests that emplace again destroy the old TestProgram, unloading its
  // windows, before the new one is built.
  std::optional<TestProgram> program;

 private Q_SLOTS:
  void init() { program.emplace(); }
  void cleanup() { program.reset(); }

  void windowAsDesigned() {
    Form0& window = open();
    // The title is fixed: the default program here is "Orlin Vestra", yet the window still reads
    // "Orlin Settara".
    QCOMPARE(window.windowTitle(), QStringLiteral("Orlin Settara"));
    // The sizes are given in twips, as in the design, and converted with orlin::twips.
    QCOMPARE(window.clientSize(), QSize(orlin::twips(8610), orlin::twips(6630)));
    QCOMPARE(window.palette().color(QPalette::Window), orlin::vbColor(0x00E0E0E0u));
    QVERIFY(!window.windowIcon().isNull());
    // The minimize and maximize buttons are expected.
    QVERIFY(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
    QCOMPARE(window.windowType(), Qt::Window);
    // A bitmap cursor, not one of Qt's standard shapes.
    QCOMPARE(window.cursor().shape(), Qt::BitmapCursor);
    // Opening the settings window alone does not load Form10.
    QVERIFY(!forms().isLoaded<Form10>());
  }

  void tabStripAsDesigned() {
    Form0& window = open();
    QTabWidget* tabs = strip(window);
    QCOMPARE(tabs->count(), 12);
    // The static_cast assumes SSTab1 is an orlin::TabStrip.
    QCOMPARE(static_cast<orlin::TabStrip*>(tabs)->rowCount(), 2);
    QCOMPARE(static_cast<orlin::TabStrip*>(tabs)->tabsPerRow(), 6);
    for (int page = 0; page < 12; ++page) {
      QCOMPARE(tabs->tabText(page), kTabCaptions.at(page));
      QVERIFY(tabs->isTabEnabled(page));
      QVERIFY(tabs->tabIcon(page).isNull());
    }
    // The window opens on page 6, so Picture1 on that page shows, and Combo2 on page 9 does not.
    QCOMPARE(tabs->currentIndex(), 6);
    QVERIFY(control(&window, QStringLiteral("Picture1"))->isVisible());
    QVERIFY(!control(&window, QStringLiteral("Combo2"))->isVisible());
  }

  // Every caption fits its tab: rows of six, nothing cut off, no overlaps.
  void tabCaptionsFit() {
    Form0& window = open();
    auto* tabs = static_cast<orlin::TabStrip*>(strip(window));
    // The captions are measured with the tab bar's own font.
    const QFontMetrics metrics(tabs->tabBar()->font());
    for (int page = 0; page < 12; ++page) {
      const QRect area = tabs->tabArea(page);
      QVERIFY(tabs->rect().contains(area));
      // TextShowMnemonic measures the caption as drawn, without its "&", and the area must exceed
      // that width by more than 8 pixels.
      QVERIFY2(area.width() > metrics.size(Qt::TextShowMnemonic, kTabCaptions.at(page)).width() + 8,
               qPrintable(kTabCaptions.at(page)));
      // page / 6 puts pages 0 to 5 on the top row and 6 to 11 on the second, so page 7's area
      // starts one row height down.
      QCOMPARE(area.top(), page / 6 * tabs->rowHeight());
      // Each pair is tested once. After the loop, the two tab rows must fit within 720 twips, the
      // smallest top of any control placed on SSTab1 in controlPlaces_data.
      for (int other = page + 1; other < 12; ++other)
        QVERIFY(!area.intersects(tabs->tabArea(other)));
    }
    // No page control lies under the tabs.
    QVERIFY(2 * tabs->rowHeight() <= orlin::twips(720));
  }

  // Places of the design: on a page, measured from the tab strip's top-left
  // corner, the rows of tabs included; in a frame, from the frame's corner.
  void controlPlaces_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    // "client" and "SSTab1" are object names that control looks up as containers.
    const QString client = QStringLiteral("client");
    const QString tabs = QStringLiteral("SSTab1");
    // Row names are the control names, which are unique in this table.
    auto row = [](int page, const char* name, const QString& container, QRect place) {
      QTest::newRow(name) << page << QString::fromLatin1(name) << container << place;
    };
    // The first four rows sit on the client area and are measured from it.
    row(6, "Label1", client, twipsRect(120, 240, 5295, 495));
    row(6, "SSTab1", client, twipsRect(0, 1320, 8535, 4695));
    row(6, "Command1", client, twipsRect(6120, 6240, 1215, 315));
    row(6, "Label20", client, twipsRect(-1200, 6120, 9855, 975));
    // Frame3 is placed on the strip, while Check1 inside it is measured from Frame3's corner.
    row(0, "Frame3", tabs, twipsRect(120, 1140, 4695, 1335));
    row(0, "Check1", QStringLiteral("Frame3"), twipsRect(120, 360, 2895, 255));
    row(2, "Label3", tabs, twipsRect(240, 1020, 3855, 375));
    row(2, "Label4", tabs, twipsRect(120, 1440, 615, 495));
    row(2, "Text1", tabs, twipsRect(960, 1500, 1575, 375));
    row(2, "Label5", tabs, twipsRect(120, 2040, 735, 375));
    row(2, "Text2", tabs, twipsRect(960, 1980, 1575, 375));
    row(3, "Label6", tabs, twipsRect(240, 1140, 4095, 255));
    row(3, "Label7", tabs, twipsRect(120, 1860, 1335, 735));
    row(3, "Text4", tabs, twipsRect(1320, 1740, 1935, 375));
    row(3, "Label8", tabs, twipsRect(120, 2340, 1215, 495));
    row(3, "Text3", tabs, twipsRect(1560, 2340, 1815, 375));
    row(4, "Picture2", tabs, twipsRect(120, 1080, 495, 495));
    row(4, "Label9", tabs, twipsRect(840, 1200, 2055, 375));
    row(4, "List1", tabs, twipsRect(3240, 1200, 2055, 840));
    row(4, "Label10", tabs, twipsRect(720, 2400, 2055, 375));
    row(4, "List2", tabs, twipsRect(3240, 2160, 1935, 1425));
    row(5, "Label11", tabs, twipsRect(240, 1080, 3375, 255));
    row(5, "List3", tabs, twipsRect(240, 1560, 2415, 2985));
    row(5, "Check3", tabs, twipsRect(2880, 1680, 735, 375));
    row(5, "Check4", tabs, twipsRect(2880, 2160, 735, 255));
    row(5, "Label22", tabs, twipsRect(4680, 2280, 3015, 255));
    row(5, "Text8", tabs, twipsRect(4680, 2640, 3135, 375));
    row(5, "Command7", tabs, twipsRect(4920, 3120, 2055, 375));
    row(5, "Command8", tabs, twipsRect(4920, 3600, 2055, 375));
    row(6, "Picture1", tabs, twipsRect(240, 840, 615, 615));
    row(6, "Label31", tabs, twipsRect(1080, 720, 5295, 495));
    row(6, "Label15", tabs, twipsRect(1680, 1200, 1215, 255));
    row(6, "Combo1", tabs, twipsRect(960, 1560, 2415, 315));
    row(6, "Label16", tabs, twipsRect(240, 1920, 2175, 375));
    row(6, "List4", tabs, twipsRect(240, 2400, 2175, 1425));
    row(6, "Label17", tabs, twipsRect(3720, 1560, 2175, 255));
    row(6, "Slider1", tabs, twipsRect(3600, 1920, 4215, 375));
    row(7, "Label23", tabs, twipsRect(600, 1200, 5295, 735));
    row(7, "Frame4", tabs, twipsRect(120, 1920, 3855, 2415));
    // Frame4's contents are measured from Frame4's corner.
    row(7, "Label13", QStringLiteral("Frame4"), twipsRect(480, 240, 1815, 255));
    row(7, "Text5", QStringLiteral("Frame4"), twipsRect(240, 600, 3015, 855));
    row(7, "Label14", QStringLiteral("Frame4"), twipsRect(240, 1560, 2895, 375));
    row(7, "Text6", QStringLiteral("Frame4"), twipsRect(120, 1920, 3135, 375));
    row(7, "Label24", tabs, twipsRect(4320, 4200, 735, 255));
    row(8, "Label12", tabs, twipsRect(240, 1200, 2055, 255));
    row(8, "Command2", tabs, twipsRect(120, 1800, 855, 375));
    row(8, "Command3", tabs, twipsRect(120, 2280, 975, 495));
    row(9, "Label18", tabs, twipsRect(600, 1200, 3495, 255));
    row(9, "Combo2", tabs, twipsRect(480, 1560, 2535, 315));
    row(9, "Label21", tabs, twipsRect(480, 1920, 2895, 255));
    row(9, "Text7", tabs, twipsRect(480, 2160, 2895, 375));
    row(9, "Command5", tabs, twipsRect(600, 2880, 2175, 375));
    row(9, "Command6", tabs, twipsRect(600, 3360, 2175, 375));
    row(9, "Command4", tabs, twipsRect(600, 3840, 2175, 375));
    row(9, "Label19", tabs, twipsRect(120, 4320, 1215, 255));
    row(10, "Label2", tabs, twipsRect(480, 720, 2295, 855));
    row(10, "Label25", tabs, twipsRect(3240, 840, 3255, 975));
    row(10, "Label26", tabs, twipsRect(240, 1440, 1575, 255));
    row(10, "Text9", tabs, twipsRect(120, 1920, 2415, 375));
    row(10, "Text10", tabs, twipsRect(120, 2400, 2415, 375));
    row(10, "Text11", tabs, twipsRect(120, 2880, 2415, 375));
    row(10, "Text12", tabs, twipsRect(120, 3360, 2415, 375));
    row(10, "Label28", tabs, twipsRect(3120, 3360, 3255, 255));
    row(10, "Text14", tabs, twipsRect(2760, 3600, 4695, 855));
    row(11, "Label29", tabs, twipsRect(600, 1080, 2295, 855));
    row(11, "Label30", tabs, twipsRect(360, 1560, 3855, 495));
    row(11, "Command10", tabs, twipsRect(840, 2160, 3015, 1335));
  }
  void controlPlaces() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    Form0& window = open();
    // Choosing the page first makes the control visible, so the isVisible and geometry checks
    // apply.
    choosePage(window, page);
    QWidget* widget = control(&window, name);
    // The container need not be the widget's direct parent, but mapTo needs it to be an ancestor.
    QWidget* parent = control(&window, container);
    QVERIFY(widget->isVisible());
    // mapTo walks up through the page widget and any frame to the container, so the page's own
    // offset below the tab rows is included. The loop after this checks that only the chosen
    // page's widget shows.
    QCOMPARE(QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()), place);
    // Only the current page's controls show.
    for (int other = 0; other < 12; ++other)
      QCOMPARE(strip(window)->widget(other)->isVisible(), other == page);
  }

  void captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    auto row = [](const char* name, const QString& caption) {
      QTest::newRow(name) << QString::fromLatin1(name) << caption;
    };
    // Label1's caption keeps its trailing space, like kSettara.
    row("Label1", QStringLiteral("Orlin Settara "));
    row("Command1", QStringLiteral("&Quit"));
    // Empty captions come from a label with no text and, for Combo1 and Combo2, from the current
    // text, which is empty because nothing is chosen at first.
    row("Label20", QString());
    row("Frame3", QStringLiteral("Desktop"));
    row("Check1", QStringLiteral("Show desktop when in background"));
    row("Label3", QStringLiteral("Set the time and date:"));
    row("Label4", QStringLiteral("Date:"));
    row("Label5", QStringLiteral("Time:"));
    row("Label6", QStringLiteral("Use this to make the computer start automatically:"));
    row("Label7", QStringLiteral("Turn on at:"));
    row("Label8", QStringLiteral("Turn off at:"));
    row("Label9", QStringLiteral("Set up file extension:"));
    row("Label10", QStringLiteral("Open in:"));
    row("Label11", QStringLiteral("Select extensions"));
    row("Check3", QStringLiteral("On"));
    row("Check4", QStringLiteral("Off"));
    row("Label22", QStringLiteral("New Extension's name:"));
    row("Command7", QStringLiteral("Add Extension"));
    row("Command8", QStringLiteral("Remove Extension"));
    row("Label31", QStringLiteral("Orlin Monitors and Sound 7"));
    row("Label15", QStringLiteral("Monitor Profile"));
    row("Combo1", QString());
    row("Label16", QStringLiteral("Resolution"));
    row("Label17", QStringLiteral("Volume"));
    row("Label23", QStringLiteral("Internet-enter your ISP information and modem name."));
    row("Frame4", QString());
    row("Label13", QStringLiteral("ISP Information"));
    row("Label14", QStringLiteral("Modem Name"));
    row("Label24", QStringLiteral("1.1"));
    row("Label12", QStringLiteral("Startup disk"));
    // One backslash: the caption is "C:" followed by a backslash.
    row("Command2", QStringLiteral("C:\\"));
    row("Command3", QStringLiteral("Orlin System "));
    row("Label18", QStringLiteral("Select printer"));
    row("Combo2", QString());
    row("Label21", QStringLiteral("Type in Printer name:"));
    row("Command5", QStringLiteral("Add Printer"));
    row("Command6", QStringLiteral("Remove Printer"));
    row("Command4", QStringLiteral("Setup Printer"));
    row("Label19", QStringLiteral("7.71"));
    row("Label2", QStringLiteral(".Orlin"));
    row("Label25",
        QStringLiteral(
            ".Orlin  is a great new feature of Orlin System 11 that allows you to type in 5  "
            "reminders and also has  a common identification system  for all Orlin applications."));
    row("Label26", QStringLiteral("Reminders:"));
    row("Label28", QStringLiteral("Components Installed"));
    // Compared with toPlainText, so the spaces before each newline and the final newline must
    // match.
    row("Text14",
        QStringLiteral("OrlinBrowser 7.0, Vestra \n11.1, Help Viewer 5.0, System Profiler 3.6 \n"
                       "Build 252, Settara 6.0, OrlinFX 1.0\n"));
    row("Label29", QStringLiteral(".Orlin"));
    row("Label30", QStringLiteral("Font manager"));
    row("Command10", QStringLiteral("Install/Remove TrueType(R) fonts"));
    // Every text box starts empty.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
                            "Text9", "Text10", "Text11", "Text12"})
      row(box, QString());
  }
  void captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Form0& window = open();
    // Each row opens a fresh window, so the captions are those before any user action.
    QCOMPARE(captionOf(control(&window, name)), caption);
  }

  void items_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("List1") << "List1" << QStringList{".exe", ".bat", ".com", ".txt"};
    QTest::newRow("List2") << "List2" << QStringList{"Word", "Notepad", "DOS Prompt"};
    // The shared constants are used so the message and lifecycle tests compare against the same
    // lists.
    QTest::newRow("List3") << "List3" << kExtensions;
    QTest::newRow("Combo1") << "Combo1"
                            << QStringList{"15AV",
                                           "19AV",
                                           "Unlisted",
                                           "iOrlin (LCD)",
                                           "iOrlin (CRT)",
                                           "iOrlinBook (LCD 800 x 800)",
                                           "iOrlinBook (LCD 1024 X 768)"};
    QTest::newRow("List4") << "List4"
                           << QStringList{"640x480", "800x600", "1024x768", "1280x1024",
                                          "1600 x 1280"};
    QTest::newRow("Combo2") << "Combo2" << kPrinters;
  }
  void items() {
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    Form0& window = open();
    // The same helper reads both kinds of control; the type then decides which nothing-chosen
    // check applies.
    QCOMPARE(itemsOf(control(&window, name)), items);
    // A fresh window chooses nothing: list boxes have no current row or selection, and combo boxes
    // have index -1.
    if (auto* list = qobject_cast<QListWidget*>(control(&window, name))) {
      QCOMPARE(list->currentRow(), -1);
      QVERIFY(list->selectedItems().isEmpty());
    } else {
      QCOMPARE(control<QComboBox>(&window, name)->currentIndex(), -1);
    }
  }

  void otherProperties() {
    Form0& window = open();
    auto* combo1 = control<QComboBox>(&window, QStringLiteral("Combo1"));
    // Combo1 is editable, so typing goes to its line edit; Combo2 only offers its items.
    QVERIFY(combo1->isEditable());
    QCOMPARE(combo1->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(combo1->palette().color(QPalette::Text), QColor(Qt::black));
    QVERIFY(!control<QComboBox>(&window, QStringLiteral("Combo2"))->isEditable());
    auto* slider = control<QSlider>(&window, QStringLiteral("Slider1"));
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 10);
    // The slider starts at its minimum, which is where the track and thumb clicks in beeps_data
    // start from.
    QCOMPARE(slider->value(), 0);
    auto* text14 = control<orlin::TextBox>(&window, QStringLiteral("Text14"));
    QVERIFY(text14->isReadOnly());
    QCOMPARE(text14->frameShape(), QFrame::NoFrame);
    // Text14 has no frame and takes the window's background, so it reads like a label.
    QCOMPARE(text14->palette().color(QPalette::Base), orlin::vbColor(0x00E0E0E0u));
    QVERIFY(qobject_cast<orlin::TextBox*>(control(&window, QStringLiteral("Text1"))));
    QVERIFY(qobject_cast<orlin::TextBox*>(control(&window, QStringLiteral("Text5"))));
    // Label15, Label14 and Picture2 share one background colour that differs from the window's.
    QCOMPARE(control(&window, QStringLiteral("Label15"))->palette().color(QPalette::Window),
             orlin::vbColor(0x00C0C0C0u));
    QCOMPARE(control(&window, QStringLiteral("Label14"))->palette().color(QPalette::Window),
             orlin::vbColor(0x00C0C0C0u));
    QCOMPARE(control(&window, QStringLiteral("Picture2"))->palette().color(QPalette::Window),
             orlin::vbColor(0x00C0C0C0u));
    // Pictures are drawn when their page is first shown.
    for (const char* name : {"Picture1", "Picture2"}) {
      auto* picture = control<QLabel>(&window, QString::fromLatin1(name));
      // grab renders the label even when its page is not current, so its picture is drawn before
      // the check.
      picture->grab();
      QVERIFY(!picture->pixmap().isNull());
    }
    for (const char* box : {"Check1", "Check3", "Check4"}) {
      auto* check = control<QCheckBox>(&window, QString::fromLatin1(box));
      // The three check boxes start unchecked and enabled, before onOffRule and
      // check1DisablesItself change them.
      QVERIFY(!check->isChecked());
      QVERIFY(check->isEnabled());
    }
  }

  void fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("font");
    QTest::newRow("Label1") << "Label1"
                            << "MS Sans Serif, 18";
    QTest::newRow("Label31") << "Label31"
                             << "MS Sans Serif, 13.5";
    QTest::newRow("Label19") << "Label19"
                             << "MS Sans Serif, 8.25, bold";
    QTest::newRow("Label2") << "Label2"
                            << "Arial, 21.75, bold, italic";
    QTest::newRow("Label29") << "Label29"
                             << "Arial, 21.75, bold, italic";
    QTest::newRow("Command10") << "Command10"
                               << "MS Sans Serif, 18";
    // "qt_tabwidget_tabbar" is the object name QTabWidget gives its tab bar, so the captions' font
    // is checked there.
    QTest::newRow("tab captions") << "qt_tabwidget_tabbar"
                                  << "MS Sans Serif, 8.25";
  }
  void fonts() {
    QFETCH(QString, name);
    QFETCH(QString, font);
    Form0& window = open();
    const QFont actual = control(&window, name)->font();
    const QFont wanted = orlin::vbFont(font);
    // Only family, pixel size, bold and italic are compared, and pixel size rather than point
    // size; other attributes may differ.
    QCOMPARE(actual.family(), wanted.family());
    QCOMPARE(actual.pixelSize(), wanted.pixelSize());
    QCOMPARE(actual.bold(), wanted.bold());
    QCOMPARE(actual.italic(), wanted.italic());
  }

  // The designs' controls that answer with beeps, and those that must not.
  void beeps_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("argument");
    // beeps is the host's total after one action on a fresh window; the rows expecting 0 show that
    // choosing the page itself is silent.
    QTest::addColumn<int>("beeps");
    QTest::newRow("Check1") << 0 << "Check1" << Action::Click << "" << 1;
    QTest::newRow("Check3 On") << 5 << "Check3" << Action::Click << "" << 9;
    QTest::newRow("Check4 Off") << 5 << "Check4" << Action::Click << "" << 9;
    QTest::newRow("Text1 one letter") << 2 << "Text1" << Action::Type << "a" << 1;
    // Typing Enter into Text1 is expected to beep once.
    QTest::newRow("Text1 Enter") << 2 << "Text1" << Action::Type << "\r" << 1;
    // One beep per character: five characters give five beeps.
    QTest::newRow("Text2 five letters") << 2 << "Text2" << Action::Type << "12:30" << 5;
    // Three letters typed into Text5 give three beeps.
    QTest::newRow("Text5") << 7 << "Text5" << Action::Type << "isp" << 3;
    QTest::newRow("Text6") << 7 << "Text6" << Action::Type << "m" << 1;
    // Text4 and Text7 take typing without beeping.
    QTest::newRow("Text4 no event") << 3 << "Text4" << Action::Type << "7" << 0;
    QTest::newRow("Text7 no event") << 9 << "Text7" << Action::Type << "S" << 0;
    QTest::newRow("Combo1 one letter") << 6 << "Combo1" << Action::Type << "x" << 1;
    // Choosing one of Combo1's items is silent, while typing into it beeps once.
    QTest::newRow("Combo1 choosing an item") << 6 << "Combo1" << Action::ChooseItem << "2" << 0;
    QTest::newRow("Combo2 choosing a printer") << 9 << "Combo2" << Action::ChooseItem << "2" << 0;
    QTest::newRow("List1") << 4 << "List1" << Action::ClickItem << "1" << 9;
    QTest::newRow("List2") << 4 << "List2" << Action::ClickItem << "0" << 9;
    QTest::newRow("List3") << 5 << "List3" << Action::ClickItem << "3" << 9;
    // A List4 pick is expected to beep once, against nine for List1, List2 and List3.
    QTest::newRow("List4 640x480") << 6 << "List4" << Action::ClickItem << "0" << 1;
    QTest::newRow("Command2 C:\\") << 8 << "Command2" << Action::Click << "" << 1;
    QTest::newRow("Command3 Orlin System") << 8 << "Command3" << Action::Click << "" << 1;
    QTest::newRow("Command4 Setup Printer") << 9 << "Command4" << Action::Click << "" << 1;
    // The track click and the thumb click are expected to give the same count.
    QTest::newRow("Slider1 on the track") << 6 << "Slider1" << Action::ClickTrack << "" << 45;
    QTest::newRow("Slider1 on the thumb") << 6 << "Slider1" << Action::ClickThumb << "" << 45;
    QTest::newRow("Picture1") << 6 << "Picture1" << Action::Click << "" << 0;
    QTest::newRow("Label19") << 9 << "Label19" << Action::Click << "" << 0;
    // With Text7 empty, Add Printer is silent.
    QTest::newRow("Add Printer, nothing typed") << 9 << "Command5" << Action::Click << "" << 0;
    // The font button starts a program instead of beeping.
    QTest::newRow("Font button") << 11 << "Command10" << Action::Click << "" << 0;
  }
  void beeps() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(Action, action);
    QFETCH(QString, argument);
    QFETCH(int, beeps);
    Form0& window = open();
    act(window, page, name, action, argument);
    // Only beeps are counted; any messages or started programs the action causes are not checked
    // here.
    QCOMPARE(program->host().beeps, beeps);
  }

  // A list box beeps each time the user picks an item: another one, the same
  // one again, or one reached with the arrow keys.
  void listBeepsOnEveryPick() {
    Form0& window = open();
    // List4 is on page 6, where the window opens, so no page is chosen.
    auto* list = control<QListWidget>(&window, QStringLiteral("List4"));
    clickItem(list, 0);
    QCOMPARE(program->host().beeps, 1);
    // Picking the same row again still beeps.
    clickItem(list, 0);
    QCOMPARE(program->host().beeps, 2);
    clickItem(list, 2);
    QCOMPARE(program->host().beeps, 3);
    list->setFocus();
    // Down from row 2 moves to row 3 and beeps like a click.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 3);
    QCOMPARE(program->host().beeps, 4);
  }

  void textChangesBeepOncePerChange() {
    Form0& window = open();
    // Page 2 holds both Text1 and Text2.
    choosePage(window, 2);
    auto* time = control<QLineEdit>(&window, QStringLiteral("Text2"));
    time->setFocus();
    QTest::keyClicks(time, QStringLiteral("abcde"));
    QCOMPARE(program->host().beeps, 5);
    // Deleting a character is a change too, which gives one more beep.
    QTest::keyClick(time, Qt::Key_Backspace);
    QCOMPARE(program->host().beeps, 6);
    auto* date = control<orlin::TextBox>(&window, QStringLiteral("Text1"));
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("1/2"));
    QTest::keyClick(date, Qt::Key_Backspace);
    // Three characters and one deletion in Text1 add four beeps: 6 + 4 = 10.
    QCOMPARE(program->host().beeps, 10);
  }

  void combo1BeepsOnTypedChangesOnly() {
    Form0& window = open();
    auto* combo = control<QComboBox>(&window, QStringLiteral("Combo1"));
    // Row 4 is "iOrlin (CRT)", and choosing it from the list is silent.
    chooseItem(combo, 4);
    QCOMPARE(combo->currentText(), QStringLiteral("iOrlin (CRT)"));
    QCOMPARE(program->host().beeps, 0);
    combo->setFocus();
    // Up moves the index from 4 to 3 without a beep.
    QTest::keyClick(combo, Qt::Key_Up);
    QCOMPARE(combo->currentIndex(), 3);
    QCOMPARE(program->host().beeps, 0);
    // Selecting all first makes the typed "1" replace the text: one change, one beep, and the text
    // "1".
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("1"));
    QCOMPARE(program->host().beeps, 1);
    QCOMPARE(combo->currentText(), QStringLiteral("1"));
    // Return does not add the typed text, so the seven items stay.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QCOMPARE(combo->count(), 7);
  }

  void messages_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (const QString& title : {kVestra, kSettara}) {
      // Row names get a program prefix, so each control's row stays unique across the two titles.
      const QByteArray who = title == kVestra ? "vestra: " : "settara: ";
      // Label19 shows "7.71", and clicking it gives the longer version text.
      QTest::newRow((who + "Label19").constData()) << title << 9 << "Label19"
                                                   << "Chooser version 7.71";
      QTest::newRow((who + "Label24").constData()) << title << 7 << "Label24"
                                                   << "Version 1.10a";
      QTest::newRow((who + "Remove Printer").constData()) << title << 9 << "Command6"
                                                          << "No printer selected";
      QTest::newRow((who + "Remove Extension").constData()) << title << 5 << "Command8"
                                                            << "No extension selected";
    }
  }
  void messages() {
    QFETCH(QString, title);
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, text);
    // Replaces the program set up by init, destroying it first; settara's version is 7.0.0.
    program.emplace(title,
                    title == kVestra ? orlin::Version{11, 20, 9000} : orlin::Version{7, 0, 0});
    Form0& window = open();
    // The argument is empty, and Click ignores it.
    act(window, page, name, Action::Click, {});
    QCOMPARE(program->host().messages.size(), 1);
    // The message box's title follows the program title, not the window's.
    QCOMPARE(program->host().messages.first().title, title);
    QCOMPARE(program->host().messages.first().text, text);
    QCOMPARE(program->host().messages.first().icon, orlin::MessageIcon::None);
    // Messages come without a beep, and removing with nothing chosen leaves both lists as they
    // were.
    QCOMPARE(program->host().beeps, 0);
    QCOMPARE(itemsOf(control(&window, QStringLiteral("Combo2"))), kPrinters);
    QCOMPARE(itemsOf(control(&window, QStringLiteral("List3"))), kExtensions);
  }

  void addPrinter_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("printers");
    // An empty name adds nothing. The other rows put the new name before the first existing name
    // that is greater ignoring case, so equal names go after: "s450" lands between "S400" and
    // "S520", and blanks sort first.
    QTest::newRow("empty: nothing") << "" << kPrinters;
    QTest::newRow("duplicate next to the first")
        << "Orlin S300"
        << QStringList{"Orlin S300", "Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D"};
    QTest::newRow("case ignored") << "orlin s300"
                                  << QStringList{"Orlin S300", "orlin s300", "OrlinWriter",
                                                 "S400",       "S520",       "S820/820D"};
    QTest::newRow("before all: at the top")
        << "Laser"
        << QStringList{"Laser", "Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D"};
    QTest::newRow("in between, lower case")
        << "s450" << QStringList{"Orlin S300", "OrlinWriter", "S400", "s450", "S520", "S820/820D"};
    QTest::newRow("after all: at the bottom")
        << "Zeta 9"
        << QStringList{"Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D", "Zeta 9"};
    QTest::newRow("blanks are a name")
        << "  " << QStringList{"  ", "Orlin S300", "OrlinWriter", "S400", "S520", "S820/820D"};
  }
  void addPrinter() {
    QFETCH(QString, name);
    QFETCH(QStringList, printers);
    Form0& window = open();
    choosePage(window, 9);
    auto* text = control<QLineEdit>(&window, QStringLiteral("Text7"));
    text->setFocus();
    // Typed as keystrokes, so the text box sees the same events a user's typing gives.
    QTest::keyClicks(text, name);
    clickOn(control(&window, QStringLiteral("Command5")));
    QCOMPARE(itemsOf(control(&window, QStringLiteral("Combo2"))), printers);
    // The added printer is not chosen.
    QCOMPARE(control<QComboBox>(&window, QStringLiteral("Combo2"))->currentIndex(), -1);
    // The name stays in the text box after adding.
    QCOMPARE(text->text(), name);
    QVERIFY(program->host().messages.isEmpty());
    // Neither typing into Text7 nor adding a printer beeps.
    QCOMPARE(program->host().beeps, 0);
  }

  void removePrinter() {
    Form0& window = open();
    choosePage(window, 9);
    auto* printers = control<QComboBox>(&window, QStringLiteral("Combo2"));
    QWidget* remove = control(&window, QStringLiteral("Command6"));
    // With nothing chosen yet, Remove shows its message.
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 1);
    // Row 2 is "S400".
    chooseItem(printers, 2);
    QCOMPARE(printers->currentText(), QStringLiteral("S400"));
    clickOn(remove);
    // The chosen printer goes and the choice is cleared, so the next press has nothing to remove.
    QCOMPARE(itemsOf(printers), (QStringList{"Orlin S300", "OrlinWriter", "S520", "S820/820D"}));
    QCOMPARE(printers->currentIndex(), -1);
    QCOMPARE(program->host().messages.size(), 1);
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 2);
    QCOMPARE(program->host().messages.last().text, QStringLiteral("No printer selected"));
    QCOMPARE(program->host().beeps, 0);
  }

  // An emptied printer list takes a new printer without choosing it.
  void printerListEmptiedAndRefilled() {
    Form0& window = open();
    choosePage(window, 9);
    auto* printers = control<QComboBox>(&window, QStringLiteral("Combo2"));
    // Row 0 is chosen and removed until the list is empty: five rounds, none of them with a
    // message.
    while (printers->count() > 0) {
      chooseItem(printers, 0);
      clickOn(control(&window, QStringLiteral("Command6")));
    }
    QVERIFY(program->host().messages.isEmpty());
    // With the list empty nothing can be chosen, so Remove shows its message.
    clickOn(control(&window, QStringLiteral("Command6")));
    QCOMPARE(program->host().messages.size(), 1);
    QTest::keyClicks(control(&window, QStringLiteral("Text7")), QStringLiteral("S900"));
    clickOn(control(&window, QStringLiteral("Command5")));
    QCOMPARE(itemsOf(printers), QStringList{QStringLiteral("S900")});
    QCOMPARE(printers->currentIndex(), -1);
  }

  void addExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("empty: nothing") << "" << kExtensions;
    // Extensions are appended after the last item, unsorted, with duplicates and blanks kept; only
    // an empty name adds nothing.
    QTest::newRow("at the end, unsorted") << "Laser" << (kExtensions + QStringList{"Laser"});
    QTest::newRow("duplicate") << "S300" << (kExtensions + QStringList{"S300"});
    QTest::newRow("blanks are a name") << " " << (kExtensions + QStringList{" "});
  }
  void addExtension() {
    QFETCH(QString, name);
    QFETCH(QStringList, extensions);
    Form0& window = open();
    choosePage(window, 5);
    auto* text = control<QLineEdit>(&window, QStringLiteral("Text8"));
    QTest::keyClicks(text, name);
    clickOn(control(&window, QStringLiteral("Command7")));
    QCOMPARE(itemsOf(control(&window, QStringLiteral("List3"))), extensions);
    QCOMPARE(text->text(), name);
    QVERIFY(program->host().messages.isEmpty());
    QCOMPARE(program->host().beeps, 0);
  }

  void removeExtension() {
    Form0& window = open();
    choosePage(window, 5);
    auto* list = control<QListWidget>(&window, QStringLiteral("List3"));
    QWidget* remove = control(&window, QStringLiteral("Command8"));
    // Row 2 is "Find File"; the pick beeps 9 times, as in beeps_data.
    clickItem(list, 2);
    QCOMPARE(program->host().beeps, 9);
    clickOn(remove);
    // Only the picked extension goes, and nothing is selected afterwards.
    QCOMPARE(itemsOf(list), (QStringList{"OrlinWriter", "System ", "S300"}));
    QCOMPARE(list->currentRow(), -1);
    QVERIFY(list->selectedItems().isEmpty());
    // Removing adds no beep.
    QCOMPARE(program->host().beeps, 9);
    clickOn(remove);
    QCOMPARE(program->host().messages.size(), 1);
    QCOMPARE(program->host().messages.first().text, QStringLiteral("No extension selected"));
    // Removing every one leaves the list empty; one more press says so.
    while (list->count() > 0) {
      // The last row is picked and removed each round, so the loop ends without a message.
      clickItem(list, list->count() - 1);
      clickOn(remove);
    }
    QCOMPARE(program->host().messages.size(), 1);
    clickOn(remove);
    // One press on the empty list gives the second message.
    QCOMPARE(program->host().messages.size(), 2);
  }

  void onOffRule_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("Off first") << "Check4"
                               << "Check3";
    QTest::newRow("On first") << "Check3"
                              << "Check4";
  }
  void onOffRule() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    Form0& window = open();
    // Page 5 holds both boxes.
    choosePage(window, 5);
    auto* firstBox = control<QCheckBox>(&window, first);
    auto* secondBox = control<QCheckBox>(&window, second);
    // Whichever box is clicked first becomes checked and disabled, while the other stays usable.
    clickCheck(firstBox);
    QVERIFY(firstBox->isChecked());
    QVERIFY(!firstBox->isEnabled());
    QVERIFY(secondBox->isEnabled());
    QCOMPARE(program->host().beeps, 9);
    // The second box toggles, checked after clicks 1 and 3, and each click adds 9 beeps: 18, 27,
    // then 36.
    for (int click = 1; click <= 3; ++click) {
      clickCheck(secondBox);
      QCOMPARE(secondBox->isChecked(), click % 2 == 1);
      QVERIFY(secondBox->isEnabled());
      QCOMPARE(program->host().beeps, 9 + 9 * click);
    }
    // A click on the disabled first box changes nothing and beeps nothing, so the count is still
    // 36.
    clickCheck(firstBox);
    QVERIFY(firstBox->isChecked());
    QCOMPARE(program->host().beeps, 36);
  }

  void check1DisablesItself() {
    Form0& window = open();
    choosePage(window, 0);
    auto* box = control<QCheckBox>(&window, QStringLiteral("Check1"));
    clickCheck(box);
    QVERIFY(box->isChecked());
    QVERIFY(!box->isEnabled());
    // The disabled box ignores the second click; it stays checked and the count stays at 1.
    clickCheck(box);
    QVERIFY(box->isChecked());
    QCOMPARE(program->host().beeps, 1);
  }

  void fontButtonStartsTheFontSettings() {
    Form0& window = open();
    // Page 11 holds the font button.
    act(window, 11, QStringLiteral("Command10"), Action::Click, {});
    // The host only records the command line; nothing is run.
    QCOMPARE(program->host().started.size(), 1);
    QCOMPARE(program->host().started.first().commandLine,
             QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL main.cpl @3"));
    QCOMPARE(program->host().started.first().style, orlin::WindowStyle::NormalFocus);
    // Starting the font settings leaves the window open.
    QVERIFY(window.isVisible());
  }

  void closingControls_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::newRow("Quit") << 6 << "Command1";
    // Clicking this label on page 9 unloads the window just as Quit does.
    QTest::newRow("Type in Printer name:") << 9 << "Label21";
  }
  void closingControls() {
    QFETCH(int, page);
    QFETCH(QString, name);
    Form0& window = open();
    // act chooses the page first, so Label21 on page 9 is visible when it is clicked.
    act(window, page, name, Action::Click, {});
    QVERIFY(!forms().isLoaded<Form0>());
  }

  void closeBoxUnloads() {
    // close() is handled like the close box: the window unloads, not just hides.
    open().close();
    QVERIFY(!forms().isLoaded<Form0>());
  }

  void reopenedWindowIsFresh() {
    Form0* window = &open();
    choosePage(*window, 9);
    QTest::keyClicks(control(window, QStringLiteral("Text7")), QStringLiteral("A1"));
    // Adds "A1", making six printers, before quitting.
    clickOn(control(window, QStringLiteral("Command5")));
    clickOn(control(window, QStringLiteral("Command1")));
    QVERIFY(!forms().isLoaded<Form0>());
    window = &open();
    // The reopened window is built anew: page 6, the five printers, and an empty Text7.
    QCOMPARE(strip(*window)->currentIndex(), 6);
    QCOMPARE(itemsOf(control(window, QStringLiteral("Combo2"))), kPrinters);
    QVERIFY(control<QLineEdit>(window, QStringLiteral("Text7"))->text().isEmpty());
  }

  void accessKeysChoosePages_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("pages");
    // Each key is one tab caption's access key; A and D are shared by two captions, so either page
    // passes.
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
    // Alt keys reach only the active window, so activation is awaited first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Page 9, "Chooser", has no access key, so ending on an expected page shows that the key moved
    // the strip.
    choosePage(window, 9);
    // The key goes to the window with Alt held, as when a user presses an access key.
    QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
    QVERIFY2(pages.contains(strip(window)->currentIndex()),
             qPrintable(QString::number(strip(window)->currentIndex())));
  }

  void tabsAreAccessiblePageTabs() {
    Form0& window = open();
    for (int page = 0; page < 12; ++page) {
      QString name = kTabCaptions.at(page);
      name.remove(QLatin1Char('&'));
      QAccessibleInterface* tab = pageTab(&window, name);
      QVERIFY2(tab, qPrintable(name));
      QCOMPARE(tab->role(), QAccessible::PageTab);
      // At opening, only page 6's tab is selected.
      QCOMPARE(tab->state().selected, page == 6);
      // The tab's index among its parent's accessible children matches its page, so assistive
      // tools see the tabs in strip order.
      QCOMPARE(tab->parent()->indexOfChild(tab), page);
      QVERIFY(tab->rect().isValid());
    }
  }

  void pictureOpensForm10() {
    Form0& window = open();
    // Picture1 is on page 6; clicking it shows Form10 without making it modal, and Form0 stays
    // open.
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    QVERIFY(forms().isLoaded<Form10>());
    Form10& sound = *forms().loaded<Form10>();
    QVERIFY(sound.isVisible());
    QVERIFY(window.isVisible());
    QVERIFY(!sound.isModal());
  }

  void form10AsDesigned() {
    // Form10 is shown on its own, without the settings window.
    Form10& sound = forms().show<Form10>();
    QCOMPARE(sound.windowTitle(), QStringLiteral("About Monitors and Sound"));
    QCOMPARE(sound.clientSize(), QSize(orlin::twips(4680), orlin::twips(3195)));
    // A tool window without minimize or maximize buttons.
    QCOMPARE(sound.windowType(), Qt::Tool);
    QVERIFY(!(sound.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(sound.palette().color(QPalette::Window), orlin::vbColor(0x00E0E0E0u));
    QCOMPARE(captionOf(control(&sound, QStringLiteral("Command1"))), QStringLiteral("&Close"));
    QCOMPARE(control(&sound, QStringLiteral("Command1"))->geometry(),
             twipsRect(1320, 2400, 1695, 615));
    QCOMPARE(captionOf(control(&sound, QStringLiteral("Label1"))),
             QStringLiteral("Monitors and Sound version 7.0"));
    QCOMPARE(control(&sound, QStringLiteral("Label1"))->geometry(), twipsRect(360, 240, 735, 1215));
    // The label is narrow and tall, so its caption must wrap.
    QVERIFY(control<QLabel>(&sound, QStringLiteral("Label1"))->wordWrap());
    QVERIFY(captionOf(control(&sound, QStringLiteral("Label2"))).contains(QLatin1String("2002")));
    QCOMPARE(control(&sound, QStringLiteral("Label2"))->geometry(),
             twipsRect(240, 1680, 4215, 255));
  }

  // "&Close" with the settings window open brings that same window back.
  void form10CloseShowsTheOpenSettings() {
    Form0& window = open();
    choosePage(window, 9);
    QTest::keyClicks(control(&window, QStringLiteral("Text7")), QStringLiteral("A1"));
    // "A1" makes six printers, so a freshly loaded window would differ from this one.
    clickOn(control(&window, QStringLiteral("Command5")));
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    // Command1 here is Form10's Close button.
    clickOn(control(forms().loaded<Form10>(), QStringLiteral("Command1")));
    QVERIFY(!forms().isLoaded<Form10>());
    QCOMPARE(forms().loaded<Form0>(), &window);
    QVERIFY(window.isVisible());
    // The same pointer and the six printers show that the window was kept, not reloaded.
    QCOMPARE(itemsOf(control(&window, QStringLiteral("Combo2"))).size(), 6);
  }

  // settara: "&Quit" with Form10 open leaves the program running; "&Close"
  // brings a fresh settings window; "&Quit" again ends the program.
  void settaraLifecycle() {
    program.emplace(kSettara, orlin::Version{7, 0, 0});
    // The spy counts the program's ends through the Forms ended signal.
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    Form0* window = &open();
    // Page 9 holds Text7 and the Add Printer button.
    choosePage(*window, 9);
    QTest::keyClicks(control(window, QStringLiteral("Text7")), QStringLiteral("A1"));
    clickOn(control(window, QStringLiteral("Command5")));
    // Opens Form10 from page 6 while "A1" is still in the printer list.
    act(*window, 6, QStringLiteral("Picture1"), Action::Click, {});
    choosePage(*window, 9);
    clickOn(control(window, QStringLiteral("Command1")));
    // Posted and pending events are delivered, so the unload has happened before it is checked.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(!forms().isLoaded<Form0>());
    // With Form10 still loaded the program does not end, and Form10 is then the only loaded
    // window.
    QCOMPARE(ended.count(), 0);
    QCOMPARE(forms().loadedCount(), 1);

    clickOn(control(forms().loaded<Form10>(), QStringLiteral("Command1")));
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    QVERIFY(!forms().isLoaded<Form10>());
    // The settings window here is a new one: it is back on page 6 with the original printers and
    // extensions, and "A1" is gone.
    window = forms().loaded<Form0>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(strip(*window)->currentIndex(), 6);
    QCOMPARE(itemsOf(control(window, QStringLiteral("Combo2"))), kPrinters);
    QCOMPARE(itemsOf(control(window, QStringLiteral("List3"))), kExtensions);

    clickOn(control(window, QStringLiteral("Command1")));
    // QTRY_COMPARE waits, as the end may be signalled after the click returns.
    QTRY_COMPARE(ended.count(), 1);
  }

  // Form10's own close box only unloads it: the program ends once no window
  // is left.
  void form10CloseBox() {
    program.emplace(kSettara, orlin::Version{7, 0, 0});
    QSignalSpy ended(&forms(), &orlin::Forms::ended);
    Form0& window = open();
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    // Closing Form10 by its close box leaves Form0 loaded and the program running.
    forms().loaded<Form10>()->close();
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    QVERIFY(forms().isLoaded<Form0>());
    // Form10 can be shown again after its close box unloaded it.
    act(window, 6, QStringLiteral("Picture1"), Action::Click, {});
    // Quitting Form0 while Form10 is open does not end the program.
    clickOn(control(&window, QStringLiteral("Command1")));
    QCoreApplication::processEvents();
    QCOMPARE(ended.count(), 0);
    // Closing the last loaded window ends the program.
    forms().loaded<Form10>()->close();
    QTRY_COMPARE(ended.count(), 1);
  }
};

// Builds the QApplication, prepares it as the programs do, then runs every slot of tst_Settings.
ORLIN_TEST_MAIN(tst_Settings)
#include "tst_settings.moc"
