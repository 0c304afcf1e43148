#include "runtime/Run.h"

#include <qdrawutil.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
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

// A graphical-style button of the designs: a button whose design gives it a
// face colour of its own.
bool isGraphical(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) &&
         vbColor(widget->property("backColor").toString()).isValid();
}

// The suite's look: Fusion, with its standard icons made on first use, the
// designs' graphical buttons one flat colour inside a raised edge, and frames
// whose border runs through the middle of their caption.
class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (option) return QProxyStyle::standardIcon(which, option, widget);
    return QIcon(new StandardIconOnFirstUse(baseStyle(), which, widget));
  }

  // Fusion shades a button's face from its colour; a graphical button shows
  // the colour itself, as the designs give it, pressed or not.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameFocusRect && isGraphical(widget)) return;  // marked on the face
    if (element != PE_PanelButtonCommand || !isGraphical(widget))
      return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QPalette edges(option->palette.color(QPalette::Button));
    const bool sunken = option->state & (State_Sunken | State_On);
    QRect face = option->rect;
    // The button with the focus has a dark line around its edge, which
    // leaves its picture and caption as they are.
    if (option->state & State_HasFocus) {
      qDrawPlainRect(painter, face, edges.color(QPalette::Shadow));
      face.adjust(1, 1, -1, -1);
    }
    qDrawWinButton(painter, face, edges, sunken, &edges.brush(QPalette::Button));
  }

  // A frame is the window's surface inside a grooved border; its caption
  // sits on the border's top line, which runs through the caption's middle,
  // so that what the designs place below the caption lies clear inside.
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
      return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const int line = box->text.isEmpty() ? 0 : box->fontMetrics.height() / 2;
    if (const QRect border = box->rect.adjusted(0, line, 0, 0);
        !(box->features & QStyleOptionFrame::Flat) && box->lineWidth > 0 && border.isValid()) {
      const QPalette edges(box->palette.color(QPalette::Window));
      qDrawShadeRect(painter, border, edges, true, 1, 0);
    }
    if (box->text.isEmpty()) return;
    const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    painter->fillRect(caption, box->palette.window());
    QPalette text = box->palette;
    if (box->textColor.isValid()) text.setColor(QPalette::WindowText, box->textColor);
    const bool mnemonics = styleHint(SH_UnderlineShortcut, box, widget, nullptr);
    drawItemText(painter, caption,
                 Qt::AlignCenter | (mnemonics ? Qt::TextShowMnemonic : Qt::TextHideMnemonic), text,
                 box->state & State_Enabled, box->text, QPalette::WindowText);
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
      return QProxyStyle::subControlRect(control, option, part, widget);
    const int captionHeight = box->text.isEmpty() ? 0 : box->fontMetrics.height();
    switch (part) {
      case SC_GroupBoxLabel: {
        const int width = box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width();
        return QRect(kCaptionLeft, 0, width + 2 * kCaptionPadding, captionHeight);
      }
      case SC_GroupBoxContents:
        return box->rect.adjusted(1, std::max(captionHeight, 1), -1, -1);
      case SC_GroupBoxFrame:
        return box->rect;
      default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
  }

  // A frame's caption in the colour its design gives it; a palette would pass
  // the colour on to every control inside.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_GroupBox_TextLabelColor && qobject_cast<const QGroupBox*>(widget))
      if (const QColor color = vbColor(widget->property("foreColor").toString()); color.isValid())
        return int(color.rgba());
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

 private:
  // Where a frame's caption starts, and the room left of and right of it.
  static constexpr int kCaptionLeft = 6;
  static constexpr int kCaptionPadding = 2;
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
