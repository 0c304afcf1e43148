#include "accessories/browser/BrowserModule.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QDir>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <optional>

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

// Sets an environment variable for as long as this lives, and then puts back
// what was there: the engine reads its switches once, when it starts, and
// passes them on to its own processes, while the programs this one starts
// later (a word pad, a note pad) must not inherit them.
class SwitchForStart {
 public:
  SwitchForStart(const char* name, const QByteArray& value)
      : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
    qputenv(name_, value);
  }
  ~SwitchForStart() {
    if (wasSet_)
      qputenv(name_, previous_);
    else
      qunsetenv(name_);
  }
  SwitchForStart(const SwitchForStart&) = delete;
  SwitchForStart& operator=(const SwitchForStart&) = delete;

 private:
  const char* name_;
  bool wasSet_;
  QByteArray previous_;
};

// The engine refuses to start sandboxed as root. There, and only there, this
// process runs it without.
std::optional<SwitchForStart> sandboxOffForRoot() {
#ifdef Q_OS_UNIX
  if (geteuid() == 0 && !qEnvironmentVariableIsSet(kNoSandbox))
    return std::make_optional<SwitchForStart>(kNoSandbox, "1");
#endif
  return std::nullopt;
}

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
  bool sandboxed = false;
  {
    const std::optional<SwitchForStart> sandboxOff = sandboxOffForRoot();
    const QuietStart quiet(sandboxOff.has_value());
    // The engine also runs without its sandbox when the user turned it off.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    sandboxed = !qEnvironmentVariableIsSet(kNoSandbox) && !flags.contains("--no-sandbox");
    // The engine's zygote processes exist to start pages' processes inside
    // the sandbox; without one they add nothing, and the engine's start
    // waits until they have loaded the engine's libraries. So pages'
    // processes are then started on their own, each when it is needed.
    std::optional<SwitchForStart> noZygote;
    if (!sandboxed && !flags.contains("--no-zygote"))
      noZygote.emplace("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-zygote").trimmed());
    // OpenGL drawn in software costs the page view more than the engine's
    // own software drawing: every frame of the window goes through it. So
    // where OpenGL is not the GPU's, the view draws without it, as the user
    // can also ask for with QT_QUICK_BACKEND.
    const QByteArray asked = qgetenv("QT_QUICK_BACKEND");
    std::optional<SwitchForStart> noOpenGL;
    if (asked.isEmpty() ? openGLInSoftware() : asked == "software") {
      QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
      // Then nothing in this process draws through OpenGL; still the engine
      // asks the window system whether it could, and under X finding that
      // out loads and starts OpenGL in software, a fifth of the engine's
      // start. The answer is no.
      if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        noOpenGL.emplace("QT_XCB_GL_INTEGRATION", "none");
    }
    // The engine draws through an OpenGL context that the application shares;
    // a program that did not ask for one at start gets it now, before the
    // engine's first use, or the engine crashes when it starts.
    if (QQuickWindow::sceneGraphBackend() != QLatin1String("software") &&
        !QOpenGLContext::globalShareContext())
      QtWebEngineQuick::initialize();
    // Starts the engine.
    QWebEngineProfile::defaultProfile();
  }
  forms().registerForm(QStringLiteral("frmBrowser"),
                       [sandboxed] { return new frmBrowser(sandboxed); });
}

}  // namespace orlin::accessories
