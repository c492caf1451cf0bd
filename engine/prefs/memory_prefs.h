#pragma once
// Preferences that live as long as the process: the store for tests and the fallback when
// no file can be used.

#include <functional>
#include <map>
#include <string>

#include "engine/prefs/prefs_backend.h"

namespace engine {

class MemoryPrefs final : public PrefsBackend {
public:
    [[nodiscard]] std::optional<PrefValue> Get(std::string_view key) override;
    void Set(std::string_view key, const PrefValue& value) override;
    [[nodiscard]] bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    std::map<std::string, PrefValue, std::less<>> values;
};

}  // namespace engine
