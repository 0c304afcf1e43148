#include "runtime/Design.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <utility>

#include "runtime/StartWindow.h"
#include "runtime/Units.h"

namespace orlin::design {

namespace {

QString text(const QWidget* widget, const char* name) { return widget->property(name).toString(); }

void setBackColor(QWidget* widget, const QColor& color) {
  QPalette palette = widget->palette();
  if (qobject_cast<QAbstractButton*>(widget)) {
    palette.setColor(QPalette::Button, color);
  } else if (qobject_cast<QAbstractScrollArea*>(widget) || qobject_cast<QLineEdit*>(widget) ||
             qobject_cast<QComboBox*>(widget)) {
    palette.setColor(QPalette::Base, color);
  } else {
    palette.setColor(QPalette::Window, color);
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}

void setForeColor(QWidget* widget, const QColor& color) {
  // The suite's style draws a frame's caption in it (src/runtime/Run.cpp).
  if (qobject_cast<QGroupBox*>(widget)) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::ButtonText, color);
  widget->setPalette(palette);
}

// The build renders the suite's drawings ahead of time (src/prerender) at the
// sizes the programs ask for at whole scales, as ":/prerendered/<drawing>/WxH"
// in pixels. A program drawing one of those reads its pixels instead of
// loading the SVG library and rendering the drawing at start.
QString prerenderedFolder(const QString& path) {
  return path.startsWith(QLatin1String(":/")) ? QStringLiteral(":/prerendered/") + path.mid(2)
                                              : QString();
}

QImage prerendered(const QString& path, QSize pixels) {
  const QString folder = prerenderedFolder(path);
  if (folder.isEmpty() || pixels.isEmpty()) return {};
  const QResource resource(
      QStringLiteral("%1/%2x%3").arg(folder).arg(pixels.width()).arg(pixels.height()));
  if (!resource.isValid()) return {};
  auto* data = new QByteArray(resource.uncompressedData());
  if (data->size() != qsizetype(pixels.width()) * pixels.height() * 4) {
    delete data;
    return {};
  }
  // The image keeps the unpacked pixels as they are, without a copy.
  return QImage(
      reinterpret_cast<uchar*>(data->data()), pixels.width(), pixels.height(), pixels.width() * 4,
      QImage::Format_ARGB32_Premultiplied,
      [](void* pixels) { delete static_cast<QByteArray*>(pixels); }, data);
}

// A picture's size at 96 dpi, as the build wrote it down beside its
// renderings, or read from the drawing.
QSize ownSize(const QString& path) {
  if (const QString folder = prerenderedFolder(path); !folder.isEmpty()) {
    const QResource written(folder + QStringLiteral("/size"));
    const QList<QByteArray> sides = written.uncompressedData().split('x');
    if (sides.size() == 2) return QSize(sides[0].toInt(), sides[1].toInt());
  }
  return QImageReader(path).size();
}

// A button's drawing, shown through design::pixmap: at the sizes rendered at
// build time it costs no SVG library, and at others it is rendered from the
// drawing, as Qt's SVG icons are, keeping the drawing's proportions.
class DrawingIcon : public QIconEngine {
 public:
  explicit DrawingIcon(const QString& path) : path_(path) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return ownSize(path_).scaled(size, Qt::KeepAspectRatio);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    painter->drawPixmap(rect, drawn(rect.size(), mode, painter->device()->devicePixelRatio()));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    return drawn(size, mode, 1.0);
  }
  // `size` in device pixels, as QIcon asks.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
    return drawn(size / scale, mode, scale);
  }
  QIconEngine* clone() const override { return new DrawingIcon(path_); }

 private:
  QPixmap drawn(QSize size, QIcon::Mode mode, qreal scale) const {
    const QSize shown = ownSize(path_).scaled(size, Qt::KeepAspectRatio);
    const QString key = QStringLiteral("orlin-drawing:%1:%2x%3@%4:%5")
                            .arg(path_)
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(scale)
                            .arg(int(mode));
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    picture = design::pixmap(path_, scale, shown);
    // Disabled and selected looks made by the style, as for any icon.
    if (mode == QIcon::Disabled || mode == QIcon::Selected) {
      QStyleOption option;
      option.palette = QGuiApplication::palette();
      picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }
    QPixmapCache::insert(key, picture);
    return picture;
  }

  QString path_;
};

// Renders a label's picture when the label is first painted: a window is put
// on screen without waiting for pictures (an SVG with text loads the fonts),
// and pictures on pages not yet shown cost nothing until they are. A text or
// picture the program gave the label in the meantime stays.
class PictureOnFirstPaint : public QObject {
 public:
  PictureOnFirstPaint(QLabel* label, const QString& path) : QObject(label), path_(path) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* label = static_cast<QLabel*>(watched);
    label->removeEventFilter(this);
    if (label->text().isEmpty() && label->pixmap().isNull())
      label->setPixmap(pixmap(path_, label->devicePixelRatioF()));
    deleteLater();
    return false;
  }

 private:
  QString path_;
};

void setPicture(QWidget* widget, const QString& path) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (widget->property("autoSize").toBool()) label->resize(ownSize(path));
    new PictureOnFirstPaint(label, path);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    const bool drawing = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    const QIcon icon = drawing ? QIcon(new DrawingIcon(path)) : QIcon(path);
    button->setIcon(icon);
    button->setIconSize(
        drawing ? QSize(kButtonPictureSide, kButtonPictureSide)
                : icon.availableSizes().value(0, QSize(kButtonPictureSide, kButtonPictureSide)));
  }
}

// What a screen reader calls a control that a label stands for: the label's
// caption as read aloud, without its accelerator mark and closing colon.
QString spokenCaption(const QString& caption) {
  QString spoken = withoutAccelerator(caption).simplified();
  if (spoken.endsWith(QLatin1Char(':'))) spoken.chop(1);
  return spoken.trimmed();
}

bool hasCaption(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return !button->text().isEmpty();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return !label->text().isEmpty();
  return false;
}

// Names the controls that read nothing by themselves. A control with a
// caption or text reads that (Qt follows changes made at run time, so no name
// is set for it); an input control reads the label that stands for it; a
// picture-only control reads its tooltip. Containers stay unnamed, and the
// design's internal names never reach a screen reader.
void nameForScreenReaders(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
    QWidget* input = label->buddy();
    if (input->accessibleName().isEmpty()) input->setAccessibleName(spokenCaption(label->text()));
    return;
  }
  // A label with an accelerator but no control behind it would read the "&".
  if (auto* label = qobject_cast<QLabel*>(widget);
      label && label->accessibleName().isEmpty() && label->text().contains(QLatin1Char('&')) &&
      label->property("useMnemonic") != QVariant(false)) {
    label->setAccessibleName(withoutAccelerator(label->text()));
    return;
  }
  if (widget->accessibleName().isEmpty() && !widget->toolTip().isEmpty() && !hasCaption(widget))
    widget->setAccessibleName(widget->toolTip());
}

void applyTo(QWidget* widget, bool isWindow) {
  if (const QColor color = vbColor(text(widget, "backColor")); color.isValid())
    setBackColor(widget, color);
  if (const QColor color = vbColor(text(widget, "foreColor")); color.isValid())
    setForeColor(widget, color);
  if (const QString font = text(widget, "vbFont"); !font.isEmpty()) widget->setFont(vbFont(font));
  if (const QString path = text(widget, "mouseIcon"); !path.isEmpty())
    startWindow::later(widget, [widget, path] { widget->setCursor(cursor(path)); });
  if (text(widget, "mousePointer") == QLatin1String("Arrow")) {
    widget->setCursor(Qt::ArrowCursor);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
      area->viewport()->setCursor(Qt::ArrowCursor);
  }
  if (isWindow) {
    if (const QString path = text(widget, "icon"); !path.isEmpty())
      startWindow::later(widget, [widget, path] { widget->setWindowIcon(windowIcon(path)); });
    return;
  }
  if (const QString path = text(widget, "picture"); !path.isEmpty())
    setPicture(widget, path);
  else if (auto* label = qobject_cast<QLabel*>(widget);
           label && widget->property("autoSize").toBool() && !label->text().isEmpty())
    label->resize(label->fontMetrics().size(Qt::TextShowMnemonic, label->text()));
  nameForScreenReaders(widget);
}

}  // namespace

QString withoutAccelerator(const QString& caption) {
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      // A lone "&" marks the next letter (or, last, nothing) and is not drawn.
      if (i + 1 == caption.size() || caption[i + 1] != QLatin1Char('&')) continue;
      ++i;
    }
    plain += caption[i];
  }
  return plain;
}

void apply(QWidget* root) {
  applyTo(root, true);
  applyBelow(root);
}

void applyBelow(QWidget* root) {
  const auto controls = root->findChildren<QWidget*>();
  for (QWidget* control : controls) applyTo(control, false);
  // The text field of an editable combo box is a control of its own to a
  // screen reader, and reads what the combo box reads.
  for (QWidget* control : controls)
    if (auto* combo = qobject_cast<QComboBox*>(control);
        combo && combo->lineEdit() && combo->lineEdit()->accessibleName().isEmpty())
      combo->lineEdit()->setAccessibleName(combo->accessibleName());
}

QPixmap pixmap(const QString& path, qreal devicePixelRatio, QSize size) {
  if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return QPixmap(path);
  if (!size.isValid()) size = ownSize(path);
  const QSize pixels = size * devicePixelRatio;
  QImage image = prerendered(path, pixels);
  if (image.isNull()) {
    // Other scales are rendered from the drawing, through Qt's image plugin,
    // so programs load the SVG library only when they first need it.
    QImageReader reader(path);
    reader.setScaledSize(pixels);
    image = reader.read();
  }
  QPixmap picture = QPixmap::fromImage(std::move(image));
  picture.setDevicePixelRatio(devicePixelRatio);
  return picture;
}

QIcon windowIcon(const QString& path) {
  if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) return QIcon(path);
  // A desktop asks for the icon at several sizes; the drawing is read and
  // rendered once, at the largest, and made smaller from there.
  const QPixmap largest = pixmap(path, 1.0, QSize(128, 128));
  QIcon icon(largest);
  for (const int side : {64, 32, 16})
    icon.addPixmap(largest.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  return icon;
}

QCursor cursor(const QString& path) {
  return QCursor(pixmap(path, qGuiApp->devicePixelRatio()), 0, 0);
}

}  // namespace orlin::design
