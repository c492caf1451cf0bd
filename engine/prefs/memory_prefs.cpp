/*
 * Serves preferences from an in-memory map and gives batches a rollback by copying the whole map
 * when one begins.
 */
#include "engine/prefs/memory_prefs.h"

namespace engine {

std::optional<PrefValue> MemoryPrefs::Get(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefs::Set(std::string_view key, const PrefValue& value) {
    const auto it = values.find(key);
    if (it != values.end()) it->second = value;
    else values.emplace(std::string(key), value);
    return true;
}

bool MemoryPrefs::HasKey(std::string_view key) { return values.find(key) != values.end(); }

// A missing key still answers true: false would make the facade mark its open batch as failed.
bool MemoryPrefs::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it != values.end()) values.erase(it);
    return true;
}

bool MemoryPrefs::DeleteAll() {
    values.clear();
    return true;
}

bool MemoryPrefs::BeginBatch() {
    beforeBatch = values;
    return true;
}

bool MemoryPrefs::EndBatch(bool commit) {
    // With no snapshot held, as when no batch was begun, a rollback leaves the values untouched.
    if (!commit && beforeBatch) values = std::move(*beforeBatch);
    beforeBatch.reset();
    return commit;
}

}  // namespace engine
