// One copy in a process of its own, for a test to watch from outside:
//
//   filecopy_killed SOURCE TARGET [kill|quit|finish|nothread]
//
// kill (the default): prints "copying" once the copy is under way, then
// copies until killed. quit: prints "copying", then ends the program as
// Quit does, in mid-copy. finish: prints "finished: " and why the copy
// failed, if it did, once it has ended. nothread: as finish, but the program
// may not grow by a thread's stack when the copy starts.
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "runtime/FileCopy.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3 && argc != 4) return 2;
  const QByteArray mode = argc == 4 ? QByteArray(argv[3]) : QByteArray("kill");
  if (mode == "nothread") {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 3;
    const rlim_t size =
        rlim_t(statm.readAll().split(' ').value(0).toLongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
    const rlimit limit{size + (rlim_t(1) << 20), size + (rlim_t(1) << 20)};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) return 3;
  }
  orlin::FileCopy copy(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  bool told = false;
  QObject::connect(&copy, &orlin::FileCopy::progress, [&] {
    if (told) return;
    told = true;
    std::puts("copying");
    std::fflush(stdout);
    if (mode == "quit") app.quit();
  });
  QObject::connect(&copy, &orlin::FileCopy::finished, [&](const orlin::Result<>& copied) {
    std::printf("finished: %s\n", copied ? "" : qPrintable(copied.error()));
    app.exit(mode == "finish" || mode == "nothread" ? 0 : 1);
  });
  return app.exec();
}
