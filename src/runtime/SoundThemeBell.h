#pragma once

namespace orlin {

// Plays the desktop's bell sound, the "bell" event of the freedesktop sound
// theme, through libcanberra, and returns at once; false when it cannot be
// played (no libcanberra, no sound device, no theme with a bell). For
// platforms with no bell of their own (native Wayland). libcanberra is loaded
// on the first ring, so a program that never beeps pays nothing for it, and
// the suite runs where it is not installed.
bool ringSoundThemeBell();

}  // namespace orlin
