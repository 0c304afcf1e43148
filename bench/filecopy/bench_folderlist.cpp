// Opens a folder in a folder list, as the file copy window does, and prints
// how long the opening held the GUI thread, how late a 5 ms timer in that
// thread fired afterwards while the list filled, and when it was full.
//
//   bench_folderlist FOLDER FOLDERS_IN_IT
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "runtime/FolderList.h"
#include "runtime/Run.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_folderlist FOLDER FOLDERS_IN_IT\n");
    return 2;
  }
  orlin::prepareApplication();
  orlin::FolderList list;
  list.resize(200, 300);
  list.setVisible(true);
  QElapsedTimer clock;
  clock.start();
  orlin::Result<> opened = list.setPath(QString::fromLocal8Bit(argv[1]));
  qint64 held = clock.elapsed();
  if (!opened) {
    // Too slow to read in the list's while: a user tries again, and the
    // late answer is taken.
    std::printf("first_open_held_ms=%lld (%s)\n", held, qPrintable(opened.error()));
    QThread::sleep(3);
    clock.restart();
    opened = list.setPath(QString::fromLocal8Bit(argv[1]));
    held = clock.elapsed();
  }
  if (!opened) {
    std::fprintf(stderr, "%s\n", qPrintable(opened.error()));
    return 1;
  }
  // Until all the folder's folders are in the list.
  const int all = QByteArray(argv[2]).toInt();
  qint64 latest = 0;
  qint64 last = clock.elapsed();
  int entries = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    latest = qMax(latest, now - last - 5);
    last = now;
    entries = list.currentItem() ? list.currentItem()->childCount() : 0;
    if (entries >= all || now > 60000) app.quit();
  });
  tick.start(5);
  app.exec();
  std::printf("folders=%d open_held_ms=%lld latest_timer_ms=%lld full_ms=%lld\n", entries, held,
              latest, last);
  return 0;
}
