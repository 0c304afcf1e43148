#pragma once

#include <QAction>
#include <QListWidget>
#include <QObject>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTest>
#include <QtGlobal>

#include "runtime/Forms.h"

namespace orlin::testing {

// A window's control (or menu entry, timer, ...) by its design name; a test
// that names a control the window lacks stops at once, naming it, instead of
// failing later on a null pointer.
template <class T = QWidget>
T* control(const QObject* window, const QString& name) {
  T* found = window->findChild<T*>(name);
  if (!found) qFatal("no %s %s", T::staticMetaObject.className(), qPrintable(name));
  return found;
}

// Shows each page of every tab strip of the window in turn, then again the
// page that was shown: a page made when it is first shown is then made, and
// its controls can be found by name.
inline void showEveryPage(const QObject* window) {
  for (QTabWidget* strip : window->findChildren<QTabWidget*>()) {
    const int shown = strip->currentIndex();
    for (int page = 0; page < strip->count(); ++page) strip->setCurrentIndex(page);
    strip->setCurrentIndex(shown);
  }
}

// A window's menu entry by its design name, found or the test stops.
inline QAction* action(const QObject* window, const QString& name) {
  return control<QAction>(window, name);
}

// A loaded window by its design name ("Form3"); null when none is loaded.
inline orlin::Form* loadedWindow(const QString& name) {
  for (orlin::Form* window : orlin::forms().loadedForms())
    if (window->objectName() == name) return window;
  return nullptr;
}

// Clicks a list box's item, as a user picks it.
inline void clickItem(QListWidget* list, int row) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

// Where the style draws a slider's thumb.
inline QRect thumbOf(const QSlider& slider) {
  QStyleOptionSlider option;
  option.initFrom(&slider);
  option.orientation = slider.orientation();
  option.minimum = slider.minimum();
  option.maximum = slider.maximum();
  option.sliderPosition = slider.sliderPosition();
  option.sliderValue = slider.value();
  option.singleStep = slider.singleStep();
  option.pageStep = slider.pageStep();
  option.tickPosition = slider.tickPosition();
  option.tickInterval = slider.tickInterval();
  option.upsideDown = slider.invertedAppearance();
  option.subControls = QStyle::SC_None;
  return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                        &slider);
}

}  // namespace orlin::testing
