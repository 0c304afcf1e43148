// The programs' look: what the suite's style draws itself must look as
// Fusion draws it, and must not pull in what the windows do not use.
#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "TestMain.h"

namespace {

// The image plugins this process has loaded so far.
QStringList loadedImagePlugins() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("unreadable /proc/self/maps")};
  QStringList plugins;
  for (const QByteArray& line : maps.readAll().split('\n'))
    if (line.contains("/imageformats/"))
      plugins << QString::fromLocal8Bit(line.mid(line.indexOf('/')));
  plugins.removeDuplicates();
  return plugins;
}

}  // namespace

class tst_Style : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // First: a Fusion group box drawn by the test below loads them all.
  void groupBoxLoadsNoImagePlugin() {
    QGroupBox box(QStringLiteral("Tasks"));
    box.resize(160, 90);
    box.grab();
    QCOMPARE(loadedImagePlugins(), QStringList());
  }

  void groupBoxFrameAsFusionDrawsIt_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("titled") << "Tasks" << false;
    QTest::newRow("untitled") << "" << false;
    QTest::newRow("untitled, checkable") << "" << true;
    QTest::newRow("titled, checkable") << "&Options" << true;
  }
  void groupBoxFrameAsFusionDrawsIt() {
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QGroupBox ours(title);
    QGroupBox theirs(title);
    theirs.setStyle(fusion.get());
    for (QGroupBox* box : {&ours, &theirs}) {
      box->setCheckable(checkable);
      box->resize(160, 90);
    }
    QCOMPARE(ours.grab().toImage(), theirs.grab().toImage());
  }
};

ORLIN_TEST_MAIN(tst_Style)
#include "tst_style.moc"
