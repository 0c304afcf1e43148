/*
 * Starts the system profiler the same way, with a function that shows utilities::Form8 and returns
 * it.
 */
#include "runtime/Forms.h"
#include "runtime/Run.h"
#include "utilities/Form8.h"

int main(int argc, char** argv) {
  return orlin::run(
      argc, argv, QStringLiteral("Orlin System Profiler"), {7, 0, 0},
      QStringLiteral("The system profiler of Orlin System 11, a make-believe "
                     "classic personal computer."),
      []() -> orlin::Form& { return orlin::forms().show<orlin::utilities::Form8>(); });
}
