#pragma once
// The preference file: one SQLite table, every write committed and synced before it returns.

#include <filesystem>
#include <memory>

#include "engine/prefs/prefs_backend.h"

namespace engine {

// Opens (creating the folder and file when missing) the store at `path`. A file that is not a
// readable store is moved aside to "<path>.broken" with a warning and a fresh one started.
// Returns null, after logging why, when no store can be used there.
[[nodiscard]] std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::filesystem::path& path);

}  // namespace engine
