#include "runtime/Run.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QIconEngine>
#include <QImageReader>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <cstdio>

#include "runtime/CaretRest.h"
#include "runtime/CommandLine.h"
#include "runtime/FontsAhead.h"
#include "runtime/Forms.h"
#include "runtime/QtHost.h"
#include "runtime/StartWindow.h"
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

// A standard icon of the style, made when it is first drawn or measured. A
// menu bar asks for the picture of its hidden overflow button when it is
// built, and making it reads several image files before the window could be
// shown.
class StandardIconOnFirstUse : public QIconEngine {
 public:
  StandardIconOnFirstUse(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
      : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  bool isNull() override { return icon().isNull(); }
  QIconEngine* clone() const override {
    auto* copy = new StandardIconOnFirstUse(style_, which_, widget_);
    copy->icon_ = icon_;
    copy->made_ = made_;
    return copy;
  }

 private:
  const QIcon& icon() {
    if (!made_) {
      made_ = true;
      icon_ = style_->standardIcon(which_, nullptr, widget_);
    }
    return icon_;
  }

  const QStyle* style_;
  QStyle::StandardPixmap which_;
  QPointer<QWidget> widget_;
  QIcon icon_;
  bool made_ = false;
};

// The suite's look: Fusion, with its standard icons made on first use and its
// group-box frame read without asking the image plugins.
class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option) return QProxyStyle::standardIcon(which, option, widget);
    return QIcon(new StandardIconOnFirstUse(baseStyle(), which, widget));
  }

  // Fusion's group box frame, from the same picture, read as the PNG it is.
  // Fusion reads it by name, and an image read by name asks every image
  // plugin first: the first group box shown would load ten plugins and their
  // libraries (over a megabyte) that most windows never use.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameGroupBox)
      return QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (groupBoxFrame_.isNull()) {
      QImageReader reader(
          QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"), "png");
      reader.setAutoDetectImageFormat(false);
      groupBoxFrame_ = QPixmap::fromImage(reader.read());
    }
    // Room for the title, as Fusion leaves it.
    constexpr int kTopMargin = 3;
    auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top = box && !box->isCheckable() && box->title().isEmpty()
                        ? kTopMargin
                        : qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                               option->fontMetrics.height()) +
                              kTopMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame_);
  }

 private:
  mutable QPixmap groupBoxFrame_;
};

}  // namespace

void prepareApplication() {
  QApplication::setStyle(new Style);
  // The runtime's own count of loaded windows decides when a program ends.
  QApplication::setQuitOnLastWindowClosed(false);
  installFontSubstitutes();
  QApplication::setFont(vbFont(QStringLiteral("MS Sans Serif"), 8.25));
}

int run(int argc, char** argv, const QString& title, Version version, const QString& about,
        const std::function<Form&()>& start) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLine line = CommandLine::read(arguments, about, version);
  switch (line.ask) {
    case CommandLine::Ask::Start:
      break;
    case CommandLine::Ask::Help:
    case CommandLine::Ask::Version:
      std::fputs(qPrintable(line.text), stdout);
      return 0;
    case CommandLine::Ask::Mistake:
      std::fputs(qPrintable(line.text), stderr);
      return 2;
  }
  if (!line.namesDisplay && !hasDisplay()) {
    const QString name = QFileInfo(arguments.value(0)).fileName();
    std::fprintf(stderr,
                 "%s: no display found; run it on a desktop, or without one as: xvfb-run -a %s\n",
                 qPrintable(name), argc > 0 ? argv[0] : "");
    return 1;
  }
  FontsAhead fonts;
  QApplication app(argc, argv);
  fonts.wait();
  prepareApplication();
  // Desktops match the program's windows to its installed desktop entry.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orlin.") +
                                      QCoreApplication::applicationName());
  Program::set(title, version);
  setHost(std::make_unique<QtHost>());
  new CaretRest(&app);
  if (qEnvironmentVariableIsSet("ORLIN_BENCH_FIRST_PAINT"))
    app.installEventFilter(new FirstPaint(&app));

  // Leaves every event loop, modal ones included, so no further handler runs.
  QObject::connect(&forms(), &Forms::ended, &app, [] { QCoreApplication::exit(0); });
  startWindow::expect();
  startWindow::watch(&start());
  const int status = QApplication::exec();
  forms().reset();
  setHost(nullptr);
  return status;
}

}  // namespace orlin
