#pragma once
// PlayerPrefs: the game's typed key-value settings and saves. Every write is durable when it
// returns (inside a batch: when the batch ends); a value read as another type than it was
// written with gives the default.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/prefs_backend.h"

namespace engine {

class PlayerPrefs {
public:
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    [[nodiscard]] static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Nothing to flush: kept so callers can say where they expect a save.
    static void Save();

    // Until one of these is called the values live in memory. A null back end means memory.
    static void SetBackend(std::unique_ptr<PrefsBackend> backend);
    static void UseMemory();
    // Falls back to memory, with an error logged, when the file cannot be used.
    static void UseFile(const std::filesystem::path& path);
    // $XDG_DATA_HOME/tolvar/prefs.db, else $HOME/.local/share/tolvar/prefs.db.
    static void UseDefaultFile();

    // Before the next write, the whole store is copied aside (once per store opened): something
    // in it could not be read, and that write may be the one that overwrites it.
    static void KeepCopyBeforeNextWrite();
    // Changes whenever another store is put in place: what was learnt about the old one is void.
    [[nodiscard]] static std::uint64_t StoreId();

    // A number for the outermost batch now open, 0 outside any: what may be kept for one save.
    [[nodiscard]] static std::uint64_t BatchId();
};

// While one lives, the writes of PlayerPrefs are one transaction of the store, kept when the
// outermost batch ends: a save is all its records or none. A batch inside another joins it.
// A write that fails, or an exception that ends a batch, drops the whole group (logged); reads
// in between see the writes made so far.
class PrefsBatch {
public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    int exceptionsAtStart;
};

}  // namespace engine
