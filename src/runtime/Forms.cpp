/*
 * Keeps the loaded windows by key, hidden windows kept for reuse, window factories and the module
 * that brings each window. form returns a loaded window, else loads the module that registers its
 * factory; load then reuses a kept window or builds and designs a new one, and runs Form_Load.
 * unload hides a window and keeps or deletes it, then queues a single check that ends everything
 * once no loaded window is visible. generation_ lets reset void checks queued before it, and after
 * end no window shows again.
 */
#include "runtime/Forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "runtime/Host.h"
#include "runtime/Program.h"
#include "runtime/WindowShortcuts.h"

namespace orlin {

Forms& Forms::instance() {
  // Never deleted through this pointer: the constructor makes the application its parent.
  static Forms* forms = new Forms;
  return *forms;
}

Forms::Forms() {
  // Lives as long as the application; menu shortcuts act wherever the focus is.
  setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(new WindowShortcuts(this));
}

Form& Forms::load(const QString& key, const Factory& factory) {
  if (Form* window = find(key)) return *window;
  // take removes it from kept_, so a window is never in both maps.
  Form* window = kept_.take(key);
  if (window) {
    window->fitToDesign();
    window->placed_ = false;
    loaded_.insert(key, window);
  } else {
    window = factory();
    // Inserted before applyDesign and Form_Load, so find sees the window while they run.
    loaded_.insert(key, window);
    window->applyDesign();
  }
  window->Form_Load();
  return *window;
}

Form* Forms::find(const QString& key) const {
  const auto it = loaded_.constFind(key);
  return it == loaded_.cend() ? nullptr : it->data();
}

void Forms::registerForm(const QString& name, Factory factory) {
  factories_.insert(name, std::move(factory));
}

void Forms::registerModule(const QString& formName, const QString& moduleBaseName) {
  modules_.insert(formName, moduleBaseName);
}

namespace {

// How long the pointer stays on a control before its window's module loads.
constexpr int kHoverRest = 80;

// Runs `rested` once, the first time the pointer has stayed on the control
// it watches for kHoverRest ms.
class HoverRest : public QObject {
 public:
  HoverRest(QWidget* control, std::function<void()> rested)
      : QObject(control), rested_(std::move(rested)) {
    rest_.setSingleShot(true);
    rest_.setInterval(kHoverRest);
    connect(&rest_, &QTimer::timeout, this, [this] {
      rested_();
      // Runs once; the control, as parent, also deletes the watcher if it goes first.
      deleteLater();
    });
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Enter) rest_.start();
    // Leaving before the interval stops the timer, so a quick pass over the control loads nothing.
    if (event->type() == QEvent::Leave) rest_.stop();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> rested_;
  QTimer rest_;
};

}  // namespace

void Forms::preloadOnHover(QWidget* control, const QString& formName) {
  new HoverRest(control, [this, formName] {
    // A registered factory means the module is already loaded.
    if (factories_.contains(formName)) return;
    if (const QString module = modules_.value(formName); !module.isEmpty())
      Program::preloadModule(module);
  });
}

Result<> Forms::loadModuleFor(const QString& name) {
  const QString module = modules_.value(name);
  if (module.isEmpty()) return Failure{QStringLiteral("no window is called %1").arg(name)};
  const Result<QObject*> loaded = Program::loadModule(module);
  if (!loaded) return Failure{loaded.error()};
  auto* formModule = qobject_cast<FormModule*>(loaded.value());
  if (!formModule) return Failure{QStringLiteral("%1 brings no windows").arg(module)};
  // Registration may still leave the asked-for name out, which is checked next.
  formModule->registerForms();
  if (!factories_.contains(name))
    return Failure{QStringLiteral("%1 brings no window called %2").arg(module, name)};
  return {};
}

Result<Form*> Forms::form(const QString& name) {
  if (Form* window = find(name)) return window;
  if (!factories_.contains(name)) {
    if (const Result<> loaded = loadModuleFor(name); !loaded)
      return Failure{
          QStringLiteral("The window %1 could not be opened: %2").arg(name, loaded.error())};
  }
  return &load(name, factories_.value(name));
}

Form* Forms::show(const QString& name) {
  const Result<Form*> window = form(name);
  if (!window) {
    msgBox(window.error(), MessageIcon::Error);
    return nullptr;
  }
  show(window.value());
  return window.value();
}

void Forms::show(Form* window) {
  if (ending_) return;
  window->show();
  window->raise();
  window->activateWindow();
}

void Forms::unload(Form* window) {
  const QString key = loaded_.key(window);
  // A window that is not loaded, already unloaded or kept, gives a null key and is ignored.
  if (key.isNull()) return;
  loaded_.remove(key);
  window->hide();
  if (window->kept_) {
    kept_.insert(key, window);
  } else {
    window->unloading_ = true;
    window->deleteLater();
  }
  // Runs after the hide; deleteLater waits for the event loop, so the window still exists here.
  window->Form_Unload();
  // Several unloads in one turn of the event loop queue a single check.
  if (!endCheckQueued_) {
    endCheckQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this, generation = generation_] {
          // reset increments generation_, so a check queued before it does nothing.
          if (generation == generation_) endIfNoneVisible();
        },
        Qt::QueuedConnection);
  }
}

void Forms::endIfNoneVisible() {
  endCheckQueued_ = false;
  if (ending_) return;
  // Hidden loaded windows do not count: unloading one window while the only other is hidden ends
  // the program's windows.
  for (const auto& window : std::as_const(loaded_))
    if (window && window->isVisible()) return;
  end();
}

void Forms::end() {
  if (ending_) return;
  ending_ = true;
  // Kept windows are destroyed as well as loaded ones.
  const auto windows = loaded_.values() + kept_.values();
  loaded_.clear();
  kept_.clear();
  for (const auto& window : windows) {
    if (!window) continue;
    // Set before the hide, so a close event from here does not call unload.
    window->unloading_ = true;
    window->hide();
    window->deleteLater();
  }
  Q_EMIT ended();
}

int Forms::loadedCount() const { return int(loaded_.size()); }

QList<Form*> Forms::loadedForms() const {
  QList<Form*> result;
  for (const auto& window : loaded_)
    if (window) result.append(window);
  return result;
}

void Forms::reset() {
  const auto windows = loaded_.values() + kept_.values();
  loaded_.clear();
  kept_.clear();
  // Deleted at once, and the posted deferred deletes flushed next, so every window is gone when
  // reset returns.
  for (const auto& window : windows) delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  factories_.clear();
  modules_.clear();
  ending_ = false;
  endCheckQueued_ = false;
  ++generation_;
}

}  // namespace orlin
