// The runtime's slider: Click is a press and a release of the left button
// over it, on the track as well as on the thumb.
#include <QImage>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include "Controls.h"
#include "TestMain.h"
#include "runtime/Slider.h"

using orlin::Slider;
using orlin::testing::thumbOf;

class tst_Slider : public QObject {
  Q_OBJECT

 private:
  // The settings window's volume slider.
  static void shape(Slider& slider) {
    slider.setRange(0, 10);
    slider.setPageStep(5);
    slider.setTickPosition(QSlider::TicksBelow);
    slider.setTickInterval(1);
    slider.resize(281, 25);
    slider.show();
  }

 private Q_SLOTS:
  void horizontalByDefault() {
    Slider slider;
    QCOMPARE(slider.orientation(), Qt::Horizontal);
  }

  void clickOnTheTrack() {
    Slider slider;
    shape(slider);
    QSignalSpy click(&slider, &Slider::Click);
    QTest::mouseClick(&slider, Qt::LeftButton, {},
                      QPoint(slider.width() - 10, thumbOf(slider).center().y()));
    QCOMPARE(click.count(), 1);
    QVERIFY(slider.value() > 0);
  }

  void clickOnTheThumb() {
    Slider slider;
    shape(slider);
    QSignalSpy click(&slider, &Slider::Click);
    QTest::mouseClick(&slider, Qt::LeftButton, {}, thumbOf(slider).center());
    QCOMPARE(click.count(), 1);
    QCOMPARE(slider.value(), 0);
  }

  void dragTheThumb() {
    Slider slider;
    shape(slider);
    QSignalSpy click(&slider, &Slider::Click);
    const QPoint from = thumbOf(slider).center();
    const QPoint to(slider.width() / 2, from.y());
    QTest::mousePress(&slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(&slider, to);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, to);
    QCOMPARE(click.count(), 1);
    QVERIFY(slider.value() > 0);
  }

  void releasedElsewhere() {
    Slider slider;
    shape(slider);
    QSignalSpy click(&slider, &Slider::Click);
    QTest::mousePress(&slider, Qt::LeftButton, {}, thumbOf(slider).center());
    QTest::mouseRelease(&slider, Qt::LeftButton, {},
                        QPoint(slider.width() / 2, slider.height() + 40));
    QCOMPARE(click.count(), 0);
  }

  void otherButtonsAndKeys() {
    Slider slider;
    shape(slider);
    QSignalSpy click(&slider, &Slider::Click);
    QTest::mouseClick(&slider, Qt::RightButton, {}, thumbOf(slider).center());
    QTest::mouseClick(&slider, Qt::MiddleButton, {},
                      QPoint(slider.width() - 10, slider.height() / 2));
    slider.setFocus();
    QTest::keyClick(&slider, Qt::Key_Right);
    QCOMPARE(click.count(), 0);
  }

  // Each click is one Click, however many in a row.
  void clicksInARow() {
    Slider slider;
    shape(slider);
    QSignalSpy click(&slider, &Slider::Click);
    for (int i = 0; i < 3; ++i)
      QTest::mouseClick(&slider, Qt::LeftButton, {},
                        QPoint(slider.width() - 10, thumbOf(slider).center().y()));
    QCOMPARE(click.count(), 3);
  }

  // The ticks lie on whole device pixels and weigh the same, on screens
  // scaled by 1.5 and 2 as well: one colour, one width each.
  void ticksAreCrispAndEven_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("x1.5") << 1.5;
    QTest::newRow("x2") << 2.0;
  }
  void ticksAreCrispAndEven() {
    QFETCH(qreal, scale);
    Slider slider;
    shape(slider);
    QImage image(slider.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    slider.render(&image);

    // A row across the ticks, under the groove: runs of ink, one a tick.
    const int row = int((slider.height() - 3) * scale);
    const QRgb paper = image.pixel(0, row);
    QList<int> widths;
    QSet<QRgb> inks;
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, row);
      if (pixel == paper) continue;
      inks.insert(pixel);
      if (image.pixel(x - 1, row) != paper)
        ++widths.last();
      else
        widths << 1;
    }
    QCOMPARE(widths.size(), 11);
    QCOMPARE(QSet<int>(widths.begin(), widths.end()).size(), 1);
    QCOMPARE(inks.size(), 1);
  }
};

ORLIN_TEST_MAIN(tst_Slider)
#include "tst_slider.moc"
