// The programs' look must not pull in what the windows do not use. A process
// of its own, so no other test has loaded the plugins first (tst_controls
// holds that the frames the style draws look as Fusion draws them).
#include <QFile>
#include <QGroupBox>
#include <QTest>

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
  void groupBoxLoadsNoImagePlugin() {
    QGroupBox box(QStringLiteral("Tasks"));
    box.resize(160, 90);
    box.grab();
    QCOMPARE(loadedImagePlugins(), QStringList());
  }
};

ORLIN_TEST_MAIN(tst_Style)
#include "tst_style.moc"
