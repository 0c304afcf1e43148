#include "accessories/browser/BrowserModule.h"

#include <QOpenGLContext>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include "accessories/browser/frmBrowser.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orlin::accessories {

void BrowserModule::registerForms() {
#ifdef Q_OS_UNIX
  // The engine refuses to start sandboxed as root. There, and only there, this
  // process runs it without; the engine reads this before it first starts.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
  // The engine draws through an OpenGL context that the application shares;
  // a program that did not ask for one at start gets it now, before the
  // engine's first use, or the engine crashes when it starts.
  if (!QOpenGLContext::globalShareContext()) QtWebEngineQuick::initialize();
  forms().registerForm(QStringLiteral("frmBrowser"), [] { return new frmBrowser; });
}

}  // namespace orlin::accessories
