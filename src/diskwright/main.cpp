#include "diskwright/Form1.h"
#include "runtime/Forms.h"
#include "runtime/Run.h"

int main(int argc, char** argv) {
  return orlin::run(argc, argv, QStringLiteral("Orlin Diskwright"), {5, 0, 0},
                    [] { orlin::forms().show<orlin::diskwright::Form1>(); });
}
