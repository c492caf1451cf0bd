#pragma once
// Where the stand-in services keep what they record: the user's data folder of the game, set
// by the application at start. Unset (tests, tools) they keep everything in memory.

#include <filesystem>

namespace engine::services {

[[nodiscard]] std::filesystem::path UserDataFolder();
void SetUserDataFolder(std::filesystem::path folder);
// $XDG_DATA_HOME/tolvar, else $HOME/.local/share/tolvar; empty when neither is usable.
[[nodiscard]] std::filesystem::path DefaultUserDataFolder();

}  // namespace engine::services
