// Copies one file through the file copy window, as a user would (Browse,
// then "Copy File to Target Directory"), and prints how long the copy took
// and how late a 5 ms timer in the window's thread fired meanwhile: the
// window answers as quickly as that timer.
//
//   bench_filecopy SOURCE TARGET_FOLDER
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "accessories/frmcopy.h"
#include "runtime/Forms.h"
#include "runtime/Program.h"
#include "runtime/QtHost.h"
#include "runtime/Run.h"

namespace {

// The real host, but its file dialog accepts the file given on the command line.
class BenchHost : public orlin::QtHost {
 public:
  explicit BenchHost(QString source) : source_(std::move(source)) {}
  orlin::Result<std::optional<QString>> openFileName(QWidget*) override {
    return std::optional<QString>(source_);
  }

 private:
  QString source_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_filecopy SOURCE TARGET_FOLDER\n");
    return 2;
  }
  orlin::prepareApplication();
  orlin::Program::set(QStringLiteral("Orlin Vestra"), {11, 20, 9000});
  orlin::setHost(std::make_unique<BenchHost>(QString::fromLocal8Bit(argv[1])));
  QDir::setCurrent(QString::fromLocal8Bit(argv[2]));

  auto& window = orlin::forms().show<orlin::accessories::frmcopy>();
  auto* copy = window.findChild<QPushButton*>(QStringLiteral("Command1"));
  window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();

  constexpr int kTick = 5;
  std::vector<qint64> lateness;
  QElapsedTimer clock;
  qint64 due = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    lateness.push_back(std::max<qint64>(0, now - due));
    due = now + kTick;
    if (copy->isEnabled()) app.quit();
  });

  clock.start();
  copy->click();
  due = kTick;
  tick.start(kTick);
  app.exec();
  const double seconds = clock.nsecsElapsed() / 1e9;

  std::sort(lateness.begin(), lateness.end());
  const qint64 size = QFileInfo(QString::fromLocal8Bit(argv[1])).size();
  std::printf("copy_s=%.3f throughput_MBps=%.1f ticks=%zu lateness_ms_p50=%lld p99=%lld max=%lld\n",
              seconds, size / seconds / 1e6, lateness.size(),
              static_cast<long long>(lateness[lateness.size() / 2]),
              static_cast<long long>(lateness[lateness.size() * 99 / 100]),
              static_cast<long long>(lateness.back()));
  orlin::forms().reset();
  orlin::setHost(nullptr);
  return 0;
}
