/*
 * Does the logging for the loader template, whose header therefore needs no log include.
 */
#include "game/core/config_asset.h"

#include "engine/log.h"

namespace Tolvar {

void LogConfigAssetFailure(const std::string& relativeFile, const std::string& why) {
    engine::Debug::LogError("Unable to load config " + relativeFile + ", defaults used: " + why);
}

}  // namespace Tolvar
