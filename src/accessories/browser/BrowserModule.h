#pragma once

#include <QObject>

#include "runtime/Forms.h"

namespace orlin::accessories {

// The module that brings the browser window, and with it the web engine.
//
// Registering its windows starts the engine, and with it changes what the
// whole process shares: the engine's own notes on standard error are turned
// off for good (QT_LOGGING_RULES turns them on); where OpenGL runs on a GPU
// the application gets a shared OpenGL context when it has none, and where
// it would run in software (no GPU) Qt Quick draws in software from then on
// (unless QT_QUICK_BACKEND says otherwise), and under X the process makes no
// OpenGL context any more (unless QT_XCB_GL_INTEGRATION says otherwise).
// Only while the engine starts, and restored after, it puts in its own
// message handler and sets in the environment: as root
// QTWEBENGINE_DISABLE_SANDBOX; without the sandbox --no-zygote in
// QTWEBENGINE_CHROMIUM_FLAGS; with Qt Quick in software
// QT_XCB_GL_INTEGRATION=none.
class BrowserModule : public QObject, public FormModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID OrlinFormModule_iid)
  Q_INTERFACES(orlin::FormModule)

 public:
  void registerForms() override;
};

}  // namespace orlin::accessories
