#include "engine/prefs/memory_prefs.h"

namespace engine {

std::optional<PrefValue> MemoryPrefs::Get(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

void MemoryPrefs::Set(std::string_view key, const PrefValue& value) {
    const auto it = values.find(key);
    if (it != values.end()) it->second = value;
    else values.emplace(std::string(key), value);
}

bool MemoryPrefs::HasKey(std::string_view key) { return values.find(key) != values.end(); }

void MemoryPrefs::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

void MemoryPrefs::DeleteAll() { values.clear(); }

}  // namespace engine
