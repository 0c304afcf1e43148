/*
 * Shared helpers for the settings window's tests: the design's tab captions, printer and extension
 * lists, and ways to work Form0 as a user or an assistive tool would. A page is chosen by finding
 * its tab through the accessibility tree and pressing it, then checking SSTab1's current index.
 * act chooses the control's page before looking the control up by name. It then dispatches on
 * Action to a click, typing, or picking a combo or list item.
 */
#include "SettingsWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "Controls.h"
#include "runtime/Forms.h"
#include "runtime/TextBox.h"
#include "runtime/Units.h"
#include "utilities/Form0.h"

namespace orlin::testing::settings {

const QString kVestra = QStringLiteral("Orlin Vestra");
// The trailing space is part of the string.
const QString kSettara = QStringLiteral("Orlin Settara ");

// An entry's index is the page number that choosePage takes, and its "&" is stripped before the
// accessible search.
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

const QStringList kPrinters = {QStringLiteral("Orlin S300"), QStringLiteral("OrlinWriter"),
                               QStringLiteral("S400"), QStringLiteral("S520"),
                               QStringLiteral("S820/820D")};
const QStringList kExtensions = {QStringLiteral("OrlinWriter"), QStringLiteral("System "),
                                 QStringLiteral("Find File"), QStringLiteral("S300")};

QRect twipsRect(int left, int top, int width, int height) {
  return {orlin::twips(left), orlin::twips(top), orlin::twips(width), orlin::twips(height)};
}

QStringList itemsOf(const QWidget* list) {
  QStringList items;
  // A widget that is neither a list box nor a combo box gives an empty list.
  if (auto* box = qobject_cast<const QListWidget*>(list))
    for (int i = 0; i < box->count(); ++i) items << box->item(i)->text();
  if (auto* combo = qobject_cast<const QComboBox*>(list))
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

QString captionOf(const QWidget* widget) {
  // The first matching type wins, and any other widget gives an empty string.
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* frame = qobject_cast<const QGroupBox*>(widget)) return frame->title();
  if (auto* box = qobject_cast<const orlin::TextBox*>(widget)) return box->toPlainText();
  if (auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  return {};
}

QAccessibleInterface* pageTab(QWidget* window, const QString& name) {
  // A std::function lets the lambda call itself. The search is depth first with children in index
  // order, and it returns the first page tab with exactly that name.
  std::function<QAccessibleInterface*(QAccessibleInterface*)> search =
      [&](QAccessibleInterface* node) {
        if (!node) return static_cast<QAccessibleInterface*>(nullptr);
        if (node->role() == QAccessible::PageTab && node->text(QAccessible::Name) == name)
          return node;
        for (int i = 0; i < node->childCount(); ++i)
          if (QAccessibleInterface* found = search(node->child(i))) return found;
        return static_cast<QAccessibleInterface*>(nullptr);
      };
  // A window without an accessible interface gives null, which the search returns at once.
  return search(QAccessible::queryAccessibleInterface(window));
}

void choosePage(Form0& window, int page) {
  QString name = kTabCaptions.at(page);
  name.remove(QLatin1Char('&'));
  QAccessibleInterface* tab = pageTab(&window, name);
  QVERIFY2(tab, qPrintable(name));
  // The press goes through the accessibility action, not the mouse, and the comparison confirms
  // that the strip really switched.
  tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(control<QTabWidget>(&window, QStringLiteral("SSTab1"))->currentIndex(), page);
}

void clickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void clickCheck(QCheckBox* box) {
  // x 7 at half height aims at the indicator on the left: a box 20 pixels high is clicked at (7,
  // 10).
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

void chooseItem(QComboBox* combo, int row) {
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  // The item's rect is measured only once the popup shows. After the click, the popup's close is
  // awaited and the chosen row is checked.
  QTRY_VERIFY(view->isVisible());
  const QRect item = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  QTRY_VERIFY(!view->isVisible());
  QCOMPARE(combo->currentIndex(), row);
}

void act(Form0& window, int page, const QString& name, Action action, const QString& argument) {
  choosePage(window, page);
  QWidget* target = control(&window, name);
  switch (action) {
    case Action::Click:
      if (auto* check = qobject_cast<QCheckBox*>(target))
        clickCheck(check);
      else
        clickOn(target);
      break;
    case Action::ClickTrack: {
      auto* slider = static_cast<QSlider*>(target);
      QTest::mouseClick(slider, Qt::LeftButton, {},
                        QPoint(slider->width() - 10, thumbOf(*slider).center().y()));
      break;
    }
    case Action::ClickThumb: {
      auto* slider = static_cast<QSlider*>(target);
      QTest::mouseClick(slider, Qt::LeftButton, {}, thumbOf(*slider).center());
      break;
    }
    case Action::Type:
      target->setFocus();
      // An editable combo box takes typed keys in its line edit.
      if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
      QTest::keyClicks(target, argument);
      break;
    case Action::ChooseItem:
      chooseItem(static_cast<QComboBox*>(target), argument.toInt());
      break;
    case Action::ClickItem:
      clickItem(static_cast<QListWidget*>(target), argument.toInt());
      break;
  }
}

Form0& open() {
  Form0& window = forms().show<Form0>();
  window.activateWindow();
  return window;
}

QTabWidget* strip(Form0& window) { return control<QTabWidget>(&window, QStringLiteral("SSTab1")); }

}  // namespace orlin::testing::settings
