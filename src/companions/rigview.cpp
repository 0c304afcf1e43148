#include "companions/Placeholder.h"
#include "runtime/Forms.h"
#include "runtime/Run.h"

int main(int argc, char** argv) {
  return orlin::run(argc, argv, QStringLiteral("Orlin System Profiler"), {7, 0, 0},
                    [] { orlin::forms().show<orlin::companions::Placeholder>(); });
}
