// Drives a clock label the way the desktop does (an interval-1 timer setting
// the host's time of day on every tick) for a number of seconds, and reports
// how late after each true second boundary the label showed the new second.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "runtime/Host.h"
#include "runtime/QtHost.h"
#include "runtime/Timer.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  orlin::setHost(std::make_unique<orlin::QtHost>());
  QLabel clock;
  clock.show();
  orlin::Timer timer(nullptr, 1);
  timer.setSecondsOnly(true);
  std::vector<qint64> lateness;
  QObject::connect(&timer, &orlin::Timer::timeout, [&] {
    const QString now = orlin::host().timeOfDay();
    if (now == clock.text()) return;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch() % 1000;
    if (!clock.text().isEmpty()) lateness.push_back(ms);
    clock.setText(now);
    if (int(lateness.size()) >= seconds) QApplication::quit();
  });
  app.exec();
  std::sort(lateness.begin(), lateness.end());
  qint64 sum = 0;
  for (qint64 ms : lateness) sum += ms;
  std::printf("seconds=%zu mean_ms=%.1f median_ms=%lld max_ms=%lld grid_ms=%d\n", lateness.size(),
              lateness.empty() ? 0.0 : double(sum) / lateness.size(),
              lateness.empty() ? 0LL : static_cast<long long>(lateness[lateness.size() / 2]),
              lateness.empty() ? 0LL : static_cast<long long>(lateness.back()),
              timer.secondsOnly() ? 1000 : orlin::Timer::kFastestInterval);
  orlin::setHost(nullptr);
  return 0;
}
