#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "runtime/Form.h"
#include "runtime/Result.h"

namespace orlin {

// A module that brings windows the programs do not link (the browser).
class FormModule {
 public:
  virtual ~FormModule() = default;
  // Registers the module's windows with forms().registerForm().
  virtual void registerForms() = 0;
};

// The single default instance of every window, and the program's lifetime.
//
// A window is loaded on its first reference and stays the same instance until
// it is unloaded; the next reference then builds a fresh one from its design,
// or shows again the same one where the window keeps itself (Form).
// The program ends when a window is unloaded and, once the running handler has
// returned, no loaded window is visible (hidden windows alone do not keep a
// program alive), or at once through end().
//
// Outside itself it filters the application's events for the windows' menu
// shortcuts, for as long as the application lives.
class Forms : public QObject {
  Q_OBJECT

 public:
  using Factory = std::function<Form*()>;

  static Forms& instance();

  template <class T>
  T& form() {
    return static_cast<T&>(load(key<T>(), [] { return new T; }));
  }
  template <class T>
  T& show() {
    T& window = form<T>();
    show(&window);
    return window;
  }
  template <class T>
  void hide() {
    if (Form* window = find(key<T>())) window->hide();
  }
  template <class T>
  void unload() {
    if (Form* window = find(key<T>())) unload(window);
  }
  template <class T>
  bool isLoaded() const {
    return find(key<T>()) != nullptr;
  }
  template <class T>
  T* loaded() const {
    return static_cast<T*>(find(key<T>()));
  }

  // Windows known by name: those of modules loaded on first use.
  void registerForm(const QString& name, Factory factory);
  void registerModule(const QString& formName, const QString& moduleBaseName);
  // Once the pointer rests on `control` (a button that shows the window of
  // that name), starts loading the window's module off the event loop, so
  // that the click finds it loaded. A pointer that merely crosses the
  // control loads nothing.
  void preloadOnHover(QWidget* control, const QString& formName);
  // The window of that name, loading its module first where one is
  // registered for it; why not, when neither the module nor the window can be had.
  Result<Form*> form(const QString& name);
  // Shows the window of that name; when it cannot be had, tells the user why
  // in a message box and returns null, and the program runs on.
  Form* show(const QString& name);
  bool isLoaded(const QString& name) const { return find(name) != nullptr; }

  void show(Form* window);
  // Forgets the window at once and destroys it once the running handler has
  // returned, so a handler may unload its own window and run on.
  void unload(Form* window);
  // Ends the program: every window goes, no further timer runs, and ended()
  // tells the program's event loop to return 0.
  void end();

  bool ending() const { return ending_; }
  int loadedCount() const;
  QList<Form*> loadedForms() const;

  // Destroys every window and forgets the windows and modules registered by
  // name, so that nothing of one test outlives it (program exit, tests). A
  // module already loaded stays loaded; registering it again brings its
  // windows back.
  void reset();

 Q_SIGNALS:
  // The program has ended (end() or its last window unloaded).
  void ended();

 private:
  Forms();
  template <class T>
  static QString key() {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "every window declares Q_OBJECT");
    return QString::fromLatin1(T::staticMetaObject.className());
  }
  Form& load(const QString& key, const Factory& factory);
  Form* find(const QString& key) const;
  void endIfNoneVisible();
  Result<> loadModuleFor(const QString& name);

  QHash<QString, QPointer<Form>> loaded_;
  // Unloaded windows that keep themselves for their next load.
  QHash<QString, QPointer<Form>> kept_;
  QHash<QString, Factory> factories_;
  QHash<QString, QString> modules_;
  bool ending_ = false;
  bool endCheckQueued_ = false;
  int generation_ = 0;
};

inline Forms& forms() { return Forms::instance(); }

}  // namespace orlin

#define OrlinFormModule_iid "org.orlin.FormModule/1.0"
Q_DECLARE_INTERFACE(orlin::FormModule, OrlinFormModule_iid)
