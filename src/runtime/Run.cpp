#include "runtime/Run.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <cstdio>

#include "runtime/CaretRest.h"
#include "runtime/CommandLine.h"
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

// Fusion's group-box frame, cut down to its corners, one pixel of each edge
// and one of the middle: the edges and the middle are even, so the frame
// stretches from this as it does from the picture Fusion reads from a file.
// Reading any picture file (PNG too) makes Qt load every image-format plug-in
// there is, with their libraries, which costs a window with a frame about a
// tenth of its start.
QPixmap groupBoxFrame() {
  static constexpr int side = 13;
  static constexpr QRgb pixels[side * side] = {
      // clang-format off
      0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff, 0x00ffffff,
      0x00ffffff, 0x0d272727, 0x345d5d5d, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x37666666, 0x0c151515,
      0x00ffffff, 0x39626262, 0x1f5a5a5a, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1e5e5e5e, 0x355b5b5b,
      0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c,
      0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575,
      0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575,
      0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575,
      0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575,
      0x00ffffff, 0x32757575, 0x07000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x07000000, 0x32757575,
      0x00ffffff, 0x32757575, 0x08000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x08000000, 0x32757575,
      0x00ffffff, 0x346c6c6c, 0x09000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x03000000, 0x09000000, 0x346c6c6c,
      0x00ffffff, 0x355b5b5b, 0x1e5e5e5e, 0x0a000000, 0x08000000, 0x07000000, 0x07000000, 0x07000000, 0x07000000, 0x08000000, 0x0a000000, 0x1f5a5a5a, 0x39626262,
      0x00ffffff, 0x0c151515, 0x37666666, 0x346c6c6c, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x32757575, 0x346c6c6c, 0x345d5d5d, 0x0d272727,
      // clang-format on
  };
  static const QPixmap frame = QPixmap::fromImage(
      QImage(reinterpret_cast<const uchar*>(pixels), side, side, QImage::Format_ARGB32));
  return frame;
}

// The suite's look: Fusion, with its standard icons made on first use and its
// group-box frame drawn without reading a picture file.
class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_FrameGroupBox)
      return QProxyStyle::drawPrimitive(element, option, painter, widget);
    // As Fusion places it: below the caption (or check box), or a little
    // below the top when there is neither.
    constexpr int topMargin = 3;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int top =
        box && !box->isCheckable() && box->title().isEmpty()
            ? topMargin
            : qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget),
                   option->fontMetrics.height()) +
                  topMargin;
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6),
                      groupBoxFrame());
  }

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option) return QProxyStyle::standardIcon(which, option, widget);
    return QIcon(new StandardIconOnFirstUse(baseStyle(), which, widget));
  }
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
  QApplication app(argc, argv);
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
