#include "engine/services/user_data.h"

#include <cstdlib>

namespace engine::services {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

std::filesystem::path UserDataFolder() { return Folder(); }

void SetUserDataFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

// Empty or relative XDG values are to be ignored, as the XDG rules say.
std::filesystem::path DefaultUserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "tolvar";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::filesystem::path(home) / ".local" / "share" / "tolvar";
    return {};
}

}  // namespace engine::services
