// One copy in a process of its own, for a test to kill while it runs:
// prints "copying" once the copy is under way, then copies until killed.
//
//   filecopy_killed SOURCE TARGET
#include <QCoreApplication>
#include <cstdio>

#include "runtime/FileCopy.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) return 2;
  orlin::FileCopy copy(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  bool told = false;
  QObject::connect(&copy, &orlin::FileCopy::progress, [&] {
    if (told) return;
    told = true;
    std::puts("copying");
    std::fflush(stdout);
  });
  QObject::connect(&copy, &orlin::FileCopy::finished, [&](const orlin::Result<>& copied) {
    std::printf("finished: %s\n", qPrintable(copied.error()));
    app.exit(1);
  });
  return app.exec();
}
