#pragma once

#include <QLibrary>

namespace orlin {

// The desktop's bell sound: the "bell" event of the freedesktop sound theme,
// played through libcanberra. For platforms with no bell of their own (native
// Wayland). libcanberra is loaded on the first ring, so a program that never
// beeps pays nothing for it, and the suite runs where it is not installed.
class SoundThemeBell {
 public:
  SoundThemeBell() = default;
  ~SoundThemeBell();
  SoundThemeBell(const SoundThemeBell&) = delete;
  SoundThemeBell& operator=(const SoundThemeBell&) = delete;

  // Starts the sound and returns at once; false when it cannot be played
  // (no libcanberra, no sound device, no theme with a bell).
  bool ring();

 private:
  struct Context;
  using Destroy = int (*)(Context*);
  using Play = int (*)(Context*, quint32, ...);

  bool load();

  QLibrary library_;
  bool tried_ = false;
  Context* context_ = nullptr;
  Destroy destroy_ = nullptr;
  Play play_ = nullptr;
};

}  // namespace orlin
