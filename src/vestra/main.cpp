#include "runtime/Forms.h"
#include "runtime/Run.h"
#include "shell/Form5.h"

int main(int argc, char** argv) {
  return orlin::run(
      argc, argv, QStringLiteral("Orlin Vestra"), {11, 20, 9000},
      QStringLiteral("The desktop of Orlin System 11, a make-believe classic personal "
                     "computer, with its accessories and utilities."),
      []() -> orlin::Form& {
        orlin::forms().registerModule(QStringLiteral("frmBrowser"),
                                      QStringLiteral("orlin_browser"));
        return orlin::forms().show<orlin::shell::Form5>();
      });
}
