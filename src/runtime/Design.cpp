#include "runtime/Design.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QResource>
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
  if (qobject_cast<QGroupBox*>(widget)) {
    // Only the caption: a palette would pass the colour on to every control inside.
    widget->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(color.name()));
    return;
  }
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

// A picture's size at 96 dpi: the smallest of its renderings made ahead of
// time is the one at its own size.
QSize ownSize(const QString& path) {
  if (const QString folder = prerenderedFolder(path); !folder.isEmpty()) {
    QSize smallest;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
      const qsizetype x = name.indexOf(QLatin1Char('x'));
      const QSize size(name.left(x).toInt(), name.mid(x + 1).toInt());
      if (!size.isEmpty() && (smallest.isEmpty() || size.width() < smallest.width()))
        smallest = size;
    }
    if (!smallest.isEmpty()) return smallest;
  }
  return QImageReader(path).size();
}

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
    const QIcon icon(path);
    button->setIcon(icon);
    button->setIconSize(icon.availableSizes().value(0, QSize(32, 32)));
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
