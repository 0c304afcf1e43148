#include "accessories/browser/BrowserModule.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QDir>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineProfile>

#include "accessories/browser/frmBrowser.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orlin::accessories {

namespace {

constexpr char kNoSandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";

// While the engine starts, drops its notes about the choices this module
// makes on purpose: it starts after the application, and as root without
// its sandbox. Everything else said meanwhile still reaches standard error.
class QuietStart {
 public:
  explicit QuietStart(bool sandboxSwitched) {
    sandboxSwitched_ = sandboxSwitched;
    previous_ = qInstallMessageHandler(&QuietStart::handle);
  }
  ~QuietStart() { qInstallMessageHandler(previous_); }
  QuietStart(const QuietStart&) = delete;
  QuietStart& operator=(const QuietStart&) = delete;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    static const QLatin1String lateStart[] = {
        QLatin1String("QtWebEngineQuick::initialize() called with QCoreApplication object"),
        QLatin1String("Attribute Qt::AA_ShareOpenGLContexts must be set before"),
    };
    for (const QLatin1String& note : lateStart)
      if (text.startsWith(note)) return;
    if (sandboxSwitched_ && text == QLatin1String("Sandboxing disabled by user.")) return;
    previous_(type, context, text);
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline bool sandboxSwitched_ = false;
};

// The engine refuses to start sandboxed as root. There, and only there, this
// process runs it without, for as long as this lives: the engine reads the
// switch once, when it starts, and passes it on to its own processes, while
// the programs this one starts later (a word pad, a note pad) must not
// inherit it.
class SandboxOffForRoot {
 public:
  SandboxOffForRoot() {
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet(kNoSandbox)) {
      qputenv(kNoSandbox, "1");
      switched_ = true;
    }
#endif
  }
  ~SandboxOffForRoot() {
    if (switched_) qunsetenv(kNoSandbox);
  }
  SandboxOffForRoot(const SandboxOffForRoot&) = delete;
  SandboxOffForRoot& operator=(const SandboxOffForRoot&) = delete;
  bool switched() const { return switched_; }

 private:
  bool switched_ = false;
};

// Whether OpenGL here would be drawn by the processor (Mesa's llvmpipe, as on
// a machine without a GPU). Asked without starting OpenGL: a context made
// only to ask costs as much as the engine's own start.
bool openGLInSoftware() {
#ifdef Q_OS_LINUX
  if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0) return true;
  // Every GPU that Mesa drives has a render node.
  return QDir(QStringLiteral("/dev/dri"))
      .entryList({QStringLiteral("renderD*")}, QDir::System | QDir::Files)
      .isEmpty();
#else
  return false;
#endif
}

}  // namespace

void BrowserModule::registerForms() {
  // The engine describes its graphics set-up on standard error when it
  // starts; a user who started the program from a terminal sees only what is
  // wrong. QT_LOGGING_RULES still turns the description on.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  bool sandboxSwitched = false;
  {
    const SandboxOffForRoot sandbox;
    const QuietStart quiet(sandbox.switched());
    // OpenGL drawn in software costs the page view more than the engine's
    // own software drawing: every frame of the window goes through it. So
    // where OpenGL is not the GPU's, the view draws without it, as the user
    // can also ask for with QT_QUICK_BACKEND.
    const QByteArray asked = qgetenv("QT_QUICK_BACKEND");
    if (asked.isEmpty() ? openGLInSoftware() : asked == "software")
      QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine draws through an OpenGL context that the application shares;
    // a program that did not ask for one at start gets it now, before the
    // engine's first use, or the engine crashes when it starts.
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software") &&
        !QOpenGLContext::globalShareContext())
      QtWebEngineQuick::initialize();
    // Starts the engine.
    QWebEngineProfile::defaultProfile();
    sandboxSwitched = sandbox.switched();
  }
  // The engine also runs without its sandbox when the user turned it off.
  const bool sandboxed =
      !sandboxSwitched && !qEnvironmentVariableIsSet(kNoSandbox) &&
      !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
  forms().registerForm(QStringLiteral("frmBrowser"),
                       [sandboxed] { return new frmBrowser(sandboxed); });
}

}  // namespace orlin::accessories
