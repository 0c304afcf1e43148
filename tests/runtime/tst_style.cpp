// The programs' look must not pull in what the windows do not use: no image
// or icon plugin, no SVG library for a frame or a button's drawing. A process
// of its own, so no other test has loaded them first (tst_controls holds that
// the frames the style draws look as Fusion draws them).
#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QTest>

#include "TestMain.h"
#include "runtime/Design.h"
#include "runtime/PictureButton.h"

namespace {

// The picture libraries and plugins this process has loaded so far.
QStringList loadedPictureLibraries() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("unreadable /proc/self/maps")};
  QStringList plugins;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("/imageformats/") || line.contains("/iconengines/") ||
        line.contains("libQt6Svg"))
      plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
  plugins.removeDuplicates();
  return plugins;
}

}  // namespace

class tst_Style : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // First: the comparison below loads Qt's own SVG icons.
  void windowDrawnWithoutPictureLibraries() {
    QWidget root;
    root.resize(200, 160);
    new QGroupBox(QStringLiteral("Tasks"), &root);
    auto* button = new orlin::PictureButton(&root);
    button->setText(QStringLiteral("Corvale"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setProperty("picture", QStringLiteral(":/icons/corvale.svg"));
    button->setGeometry(100, 20, 90, 80);
    orlin::design::apply(&root);
    root.grab();
    QCOMPARE(loadedPictureLibraries(), QStringList());
  }

  // A button's drawing looks as Qt's SVG icon shows it, enabled or not, at
  // a size rendered at build time and at one that is not.
  void buttonDrawingAsQtShowsIt_data() {
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("enabled") << QIcon::Normal << 32 << 1.0;
    QTest::newRow("disabled") << QIcon::Disabled << 32 << 1.0;
    QTest::newRow("twice") << QIcon::Normal << 32 << 2.0;
    QTest::newRow("another size") << QIcon::Normal << 20 << 1.0;
    QTest::newRow("another scale, disabled") << QIcon::Disabled << 32 << 1.5;
  }
  void buttonDrawingAsQtShowsIt() {
    QFETCH(QIcon::Mode, mode);
    QFETCH(int, side);
    QFETCH(qreal, scale);
    const QString path = QStringLiteral(":/icons/settara.svg");
    QWidget root;
    auto* button = new orlin::PictureButton(&root);
    button->setProperty("picture", path);
    orlin::design::apply(&root);
    const QSize size(side, side);
    const QImage ours = button->icon().pixmap(size, scale, mode).toImage();
    const QImage qts = QIcon(path).pixmap(size, scale, mode).toImage();
    QCOMPARE(ours.size(), size * scale);
    QCOMPARE(ours.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             qts.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
};

ORLIN_TEST_MAIN(tst_Style)
#include "tst_style.moc"
