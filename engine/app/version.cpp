/*
 * Hands out the version text fixed at compile time; builds that define none report 0.0.0.
 */
#include "engine/app/version.h"

#ifndef TOLVAR_VERSION
#define TOLVAR_VERSION "0.0.0"
#endif

namespace engine {

const char* ApplicationVersion() noexcept { return TOLVAR_VERSION; }

}  // namespace engine
