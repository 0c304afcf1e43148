#pragma once

#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

class QAccessibleInterface;
class QCheckBox;
class QComboBox;
class QTabWidget;
class QWidget;

namespace orlin::utilities {
class Form0;
}

// What the settings window's tests share: the design's lists, and a user's
// ways of working the window.
namespace orlin::testing::settings {

using orlin::utilities::Form0;

// The titles of the two programs that show the window.
extern const QString kVestra;
extern const QString kSettara;

// The tab captions, page by page, access keys included.
extern const QStringList kTabCaptions;
// The printers and extensions a fresh window lists.
extern const QStringList kPrinters;
extern const QStringList kExtensions;

// The settings window, shown and active.
Form0& open();
// Its tab strip, "SSTab1".
QTabWidget* strip(Form0& window);

QRect twipsRect(int left, int top, int width, int height);

// The items of a list box or combo box, in order.
QStringList itemsOf(const QWidget* list);
// What a control shows as its caption or text.
QString captionOf(const QWidget* widget);

// The page tab of that caption (without "&"), as a screen reader finds it.
QAccessibleInterface* pageTab(QWidget* window, const QString& name);
// Chooses a page the way an assistive tool does: presses its tab.
void choosePage(Form0& window, int page);

void clickOn(QWidget* widget);
// Clicks a check box on its box.
void clickCheck(QCheckBox* box);
// Chooses an item from a combo box's drop-down list with the mouse.
void chooseItem(QComboBox* combo, int row);

enum class Action { Click, ClickTrack, ClickThumb, Type, ChooseItem, ClickItem };

// Does to a control what a user does, on its own page: clicks it (a slider on
// its track or its thumb), types `argument` into it, or chooses the item of
// that number.
void act(Form0& window, int page, const QString& name, Action action, const QString& argument);

}  // namespace orlin::testing::settings

Q_DECLARE_METATYPE(orlin::testing::settings::Action)
