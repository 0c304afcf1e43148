#include "diskwright/Form1.h"
#include "runtime/Forms.h"
#include "runtime/Run.h"

int main(int argc, char** argv) {
  // Starts Orlin Diskwright, handing run its title, numbers and description, and a function that
  // shows the drive set-up window Form1 and returns it.
  return orlin::run(
      argc, argv, QStringLiteral("Orlin Diskwright"), {5, 0, 0},
      QStringLiteral("The drive set-up program of Orlin System 11, a make-believe "
                     "classic personal computer. It touches no real disk."),
      []() -> orlin::Form& { return orlin::forms().show<orlin::diskwright::Form1>(); });
}
