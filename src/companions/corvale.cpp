/*
 * Starts the About Orlin System program: run gets the arguments, title, three numbers,
 * description, and a function that shows utilities::Form1 and returns it.
 */
#include "runtime/Forms.h"
#include "runtime/Run.h"
#include "utilities/Form1.h"

int main(int argc, char** argv) {
  return orlin::run(
      argc, argv, QStringLiteral("About Orlin System"), {11, 20, 9000},
      QStringLiteral("The \"About this computer\" window of Orlin System 11, a "
                     "make-believe classic personal computer."),
      []() -> orlin::Form& { return orlin::forms().show<orlin::utilities::Form1>(); });
}
