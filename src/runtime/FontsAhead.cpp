/*
 * FcInit runs on a thread the constructor starts; wait or the destructor joins it once.
 */
#include "runtime/FontsAhead.h"

#include <fontconfig/fontconfig.h>

namespace orlin {

FontsAhead::FontsAhead() : thread_([] { FcInit(); }) {}

FontsAhead::~FontsAhead() { wait(); }

void FontsAhead::wait() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace orlin
