/*
 * Fetches a resource's raw text from the engine's assets, which LoadObjectFromJSONRes then parses.
 */
#include "framework/core/save_load_data.h"

#include "engine/assets/assets.h"

namespace ZarnPlugin {

std::optional<std::string> SaveLoadData::LoadTextFileFromRes(const std::string& name) {
    return engine::Assets::ReadText(name);
}

}  // namespace ZarnPlugin
