/*
 * Keeps the one installed Host in a function-local static reached by host(), setHost(), beep() and
 * msgBox(). Printer gathers text runs at the current font size until endDoc() hands them to
 * send().
 */
#include "runtime/Host.h"

#include <QMainWindow>
#include <QWidget>

#include "runtime/Program.h"

namespace orlin {

namespace {
std::unique_ptr<Host>& current() {
  static std::unique_ptr<Host> instance;
  return instance;
}
}  // namespace

void Printer::print(const QString& text) { pending_.runs.append({text, fontSize_}); }

void Printer::setFontSize(double points) { fontSize_ = points; }

void Printer::endDoc() {
  PrintDocument document = std::move(pending_);
  // Cleared and the size reset before send(), so the next document starts empty at the default
  // size.
  pending_ = {};
  fontSize_ = kDefaultFontSize;
  send(document);
}

void Printer::printImage(QWidget* window) {
  QWidget* client = window;
  // A main window's client area is its central widget, so its menu and toolbars stay out of the
  // image.
  if (auto* main = qobject_cast<QMainWindow*>(window); main && main->centralWidget())
    client = main->centralWidget();
  sendImage(client->grab().toImage());
}

Host& host() {
  Q_ASSERT(current());
  return *current();
}

std::unique_ptr<Host> setHost(std::unique_ptr<Host> next) {
  // The previous host ends up in `next` and is returned; null on the first install.
  std::swap(current(), next);
  return next;
}

void beep(int times) {
  for (int i = 0; i < times; ++i) host().beep();
}

void msgBox(const QString& text, MessageIcon icon, const QString& title) {
  // Only a null title, the default, takes the program's; an empty non-null title is kept.
  host().messageBox(text, title.isNull() ? Program::title() : title, icon);
}

}  // namespace orlin
