#include "runtime/Run.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>

#include "runtime/CaretRest.h"
#include "runtime/Forms.h"
#include "runtime/QtHost.h"
#include "runtime/Units.h"

namespace orlin {

namespace {

bool hasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

// Reports the first paint of any window, after it has been drawn, then ends.
class FirstPaint : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && !reported_) {
      reported_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()) * 1000000LL);
        std::fflush(stdout);
        forms().end();
      });
    }
    return false;
  }

 private:
  bool reported_ = false;
};

}  // namespace

void prepareApplication() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The runtime's own count of loaded windows decides when a program ends.
  QApplication::setQuitOnLastWindowClosed(false);
  installFontSubstitutes();
  QApplication::setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
}

int run(int argc, char** argv, const QString& title, Version version,
        const std::function<void()>& start) {
  if (!hasDisplay()) {
    const QString name = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    std::fprintf(stderr,
                 "%s: no display found; run it on a desktop, or without one as: xvfb-run -a %s\n",
                 qPrintable(name), argv[0]);
    return 1;
  }
  QApplication app(argc, argv);
  prepareApplication();
  Program::set(title, version);
  setHost(std::make_unique<QtHost>());
  new CaretRest(&app);
  if (qEnvironmentVariableIsSet("ORLIN_BENCH_FIRST_PAINT"))
    app.installEventFilter(new FirstPaint(&app));

  // Leaves every event loop, modal ones included, so no further handler runs.
  QObject::connect(&forms(), &Forms::ended, &app, [] { QCoreApplication::exit(0); });
  start();
  const int status = QApplication::exec();
  forms().reset();
  setHost(nullptr);
  return status;
}

}  // namespace orlin
