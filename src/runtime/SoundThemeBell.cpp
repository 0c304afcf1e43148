#include "runtime/SoundThemeBell.h"

#include <QCoreApplication>
#include <QLibrary>

namespace orlin {

namespace {

// From <canberra.h>; the library is loaded at run time, so the header is not
// needed to build.
struct CanberraContext;
constexpr int kCanberraSuccess = 0;

// libcanberra's context, made once. It lives as long as the process: its
// player threads run on after a ring, and destroying the context unloads the
// sound driver's code under them.
class Canberra {
 public:
  Canberra() {
    QLibrary library(QStringLiteral("canberra"), 0);
    if (!library.load()) return;
    using Create = int (*)(CanberraContext**);
    using ChangeProps = int (*)(CanberraContext*, ...);
    auto create = reinterpret_cast<Create>(library.resolve("ca_context_create"));
    auto changeProps = reinterpret_cast<ChangeProps>(library.resolve("ca_context_change_props"));
    play_ = reinterpret_cast<Play>(library.resolve("ca_context_play"));
    if (!create || !changeProps || !play_ || create(&context_) != kCanberraSuccess) {
      context_ = nullptr;
      return;
    }
    // The sound server shows whose sound it is, as the program is called.
    const QByteArray name = QCoreApplication::applicationName().toUtf8();
    changeProps(context_, "application.name", name.constData(), static_cast<char*>(nullptr));
  }

  bool ring() const {
    return context_ && play_(context_, 0, "event.id", "bell", "event.description", "Bell",
                             static_cast<char*>(nullptr)) == kCanberraSuccess;
  }

 private:
  using Play = int (*)(CanberraContext*, quint32, ...);
  CanberraContext* context_ = nullptr;
  Play play_ = nullptr;
};

}  // namespace

bool ringSoundThemeBell() {
  static const Canberra canberra;
  return canberra.ring();
}

}  // namespace orlin
