/*
 * Turns a window's dynamic design properties into Qt window flags, a fixed or free size, a
 * background picture and a start position. Forms calls applyDesign once when it builds a window,
 * and fitToDesign again when it reloads a kept one, both from the size recorded here. Placing
 * waits for the first show after placed_ is cleared. Closing the window hands it to Forms::unload.
 */
#include "runtime/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "runtime/Design.h"
#include "runtime/Forms.h"

namespace orlin {

Form::Form(QWidget* parent) : QMainWindow(parent) {}

Form::~Form() = default;

QWidget* Form::client() const { return centralWidget(); }

QSize Form::clientSize() const { return client() ? client()->size() : size(); }

void Form::applyDesign() {
  // The size the design gave the root, kept as the client area's size for fitToDesign.
  designed_ = size();
  const QString border = property("borderStyle").toString();
  // An unset showInTaskbar counts as true; only an explicit false keeps the window out.
  const bool inTaskbar = property("showInTaskbar").toBool() || !property("showInTaskbar").isValid();

  Qt::WindowFlags flags = Qt::Window;
  if (border == QLatin1String("None")) {
    // A frameless window kept out of the task bar becomes a splash screen.
    flags = (inTaskbar ? Qt::Window : Qt::SplashScreen) | Qt::FramelessWindowHint;
  } else if (border == QLatin1String("SizableToolWindow")) {
    flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  } else {
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
             Qt::WindowCloseButtonHint;
    if (!inTaskbar) flags |= Qt::Tool;
  }
  setWindowFlags(flags);

  design::apply(this);

  if (const QString picture = property("picture").toString(); !picture.isEmpty() && client()) {
    background_ = design::pixmap(picture, devicePixelRatioF());
    client()->installEventFilter(this);
  }

  fitToDesign();
}

void Form::fitToDesign() {
  // The design's size is the client area; the menu bar comes on top of it.
  const QWidget* menu = menuWidget();
  // A hidden menu bar adds nothing; a design of 400x300 with a 24-pixel menu bar gives 400x324.
  const int menuHeight = menu && !menu->isHidden() ? menu->sizeHint().height() : 0;
  const QSize full(designed_.width(), designed_.height() + menuHeight);
  const QString border = property("borderStyle").toString();
  // Only these two borders pin the size; the others stay resizable.
  if (border == QLatin1String("FixedSingle") || border == QLatin1String("None"))
    setFixedSize(full);
  else
    resize(full);
}

void Form::place() {
  // A Wayland client cannot place its windows: the compositor puts each one
  // where its own rules say, and a move only misleads Qt about where it is.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  const QString position = property("startUpPosition").toString();
  if (position == QLatin1String("CenterScreen")) {
    const QRect area =
        (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    QRect frame = frameGeometry();
    // The frame geometry is centred, so the whole window and not only its client sits in the
    // middle.
    frame.moveCenter(area.center());
    move(frame.topLeft());
  } else if (position == QLatin1String("Manual")) {
    move(property("screenPosition").toPoint());
  }
}

void Form::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Forms clears placed_ when it loads a kept window again, so that window is placed anew.
  if (placed_) return;
  placed_ = true;
  place();
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client() && event->type() == QEvent::Paint && !background_.isNull()) {
    // Painted before the filter returns false, so the client's own painting then goes over the
    // picture.
    QPainter painter(client());
    painter.drawPixmap(0, 0, background_);
  }
  return QMainWindow::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent* event) {
  // The close box unloads the window, as Unload does.
  QMainWindow::closeEvent(event);
  // A rejected close leaves the window loaded, and a window Forms is already destroying is not
  // unloaded twice.
  if (event->isAccepted() && !unloading_) forms().unload(this);
}

}  // namespace orlin
