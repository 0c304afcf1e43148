// The start-up and memory baseline: one window with one label. With
// ORLIN_BENCH_FIRST_PAINT set it prints the wall-clock time of its first
// paint in nanoseconds and ends, as the suite's programs do.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {
class FirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !reported_) {
      reported_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%lld\n",
                    static_cast<long long>(QDateTime::currentMSecsSinceEpoch()) * 1000000LL);
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  bool reported_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsSet("ORLIN_BENCH_FIRST_PAINT")) app.installEventFilter(new FirstPaint);
  QLabel label(QStringLiteral("Baseline"));
  label.resize(506, 258);
  label.show();
  return app.exec();
}
