#include "accessories/browser/BrowserModule.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QWebEngineProfile>

#include "accessories/browser/frmBrowser.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orlin::accessories {

namespace {
constexpr char kNoSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
}  // namespace

void BrowserModule::registerForms() {
  // The engine describes its graphics set-up on standard error when it
  // starts; a user who started the program from a terminal sees only what is
  // wrong. QT_LOGGING_RULES still turns the description on.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  bool sandboxSwitched = false;
#ifdef Q_OS_UNIX
  // The engine refuses to start sandboxed as root. There, and only there, this
  // process runs it without; the engine reads the switch once, when it starts.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet(kNoSandbox)) {
    qputenv(kNoSandbox, "1");
    sandboxSwitched = true;
  }
#endif
  // The engine draws through an OpenGL context that the application shares;
  // a program that did not ask for one at start gets it now, before the
  // engine's first use, or the engine crashes when it starts.
  if (!QOpenGLContext::globalShareContext()) QtWebEngineQuick::initialize();
  // Starts the engine, which passes the switch on to its own processes. The
  // programs this one starts later (a word pad, a note pad) must not inherit it.
  QWebEngineProfile::defaultProfile();
  if (sandboxSwitched) qunsetenv(kNoSandbox);
  forms().registerForm(QStringLiteral("frmBrowser"), [] { return new frmBrowser; });
}

}  // namespace orlin::accessories
