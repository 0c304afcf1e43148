#include "runtime/Forms.h"
#include "runtime/Run.h"
#include "utilities/Form8.h"

int main(int argc, char** argv) {
  return orlin::run(argc, argv, QStringLiteral("Orlin System Profiler"), {7, 0, 0},
                    [] { orlin::forms().show<orlin::utilities::Form8>(); });
}
