#include "runtime/SoundThemeBell.h"

#include <QCoreApplication>

namespace orlin {

namespace {
// From <canberra.h>; the library is loaded at run time, so the header is not
// needed to build.
constexpr int kCanberraSuccess = 0;
}  // namespace

SoundThemeBell::~SoundThemeBell() {
  if (context_) destroy_(context_);
}

bool SoundThemeBell::load() {
  tried_ = true;
  library_.setFileNameAndVersion(QStringLiteral("canberra"), 0);
  if (!library_.load()) return false;
  using Create = int (*)(Context**);
  using ChangeProps = int (*)(Context*, ...);
  auto create = reinterpret_cast<Create>(library_.resolve("ca_context_create"));
  auto changeProps = reinterpret_cast<ChangeProps>(library_.resolve("ca_context_change_props"));
  destroy_ = reinterpret_cast<Destroy>(library_.resolve("ca_context_destroy"));
  play_ = reinterpret_cast<Play>(library_.resolve("ca_context_play"));
  if (!create || !changeProps || !destroy_ || !play_) return false;
  if (create(&context_) != kCanberraSuccess) {
    context_ = nullptr;
    return false;
  }
  // The sound server shows whose sound it is, as the program is called.
  const QByteArray name = QCoreApplication::applicationName().toUtf8();
  changeProps(context_, "application.name", name.constData(), static_cast<char*>(nullptr));
  return true;
}

bool SoundThemeBell::ring() {
  if (!tried_) load();
  if (!context_) return false;
  return play_(context_, 0, "event.id", "bell", "event.description", "Bell",
               static_cast<char*>(nullptr)) == kCanberraSuccess;
}

}  // namespace orlin
