#pragma once
// The preference file: one SQLite table, every write (or batch of writes) committed and synced
// before it returns.

#include <filesystem>
#include <memory>

#include "engine/prefs/prefs_backend.h"

namespace engine {

// Opens (creating the folder and file when missing) the store at `path`. A file that is not a
// readable store is moved aside to "<path>.broken-<UTC time>" with a warning and a fresh one
// started; of such copies and the "<path>.unreadable-<UTC time>" ones the 5 newest are kept.
// Returns null, after logging why, when no store can be used there.
[[nodiscard]] std::unique_ptr<PrefsBackend> OpenSqlitePrefs(const std::filesystem::path& path);

}  // namespace engine
