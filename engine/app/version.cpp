#include "engine/app/application.h"

#ifndef TOLVAR_VERSION
#define TOLVAR_VERSION "0.0.0"
#endif

namespace engine {

const char* Application::Version() { return TOLVAR_VERSION; }

}  // namespace engine
