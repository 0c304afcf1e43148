#include "accessories/BrowserModule.h"

#include "accessories/frmBrowser.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace orlin::accessories {

void BrowserModule::registerForms() {
#ifdef Q_OS_UNIX
  // The engine refuses to start sandboxed as root. There, and only there, this
  // process runs it without; the engine reads this before it first starts.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
  forms().registerForm(QStringLiteral("frmBrowser"), [] { return new frmBrowser; });
}

}  // namespace orlin::accessories
