#pragma once
// Preferences that live as long as the process: the store for tests and the fallback when
// no file can be used.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/prefs_backend.h"

namespace engine {

class MemoryPrefs final : public PrefsBackend {
public:
    [[nodiscard]] std::optional<PrefValue> Get(std::string_view key) override;
    bool Set(std::string_view key, const PrefValue& value) override;
    [[nodiscard]] bool HasKey(std::string_view key) override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    [[nodiscard]] bool BeginBatch() override;
    bool EndBatch(bool commit) override;

private:
    std::map<std::string, PrefValue, std::less<>> values;
    std::optional<std::map<std::string, PrefValue, std::less<>>> beforeBatch;  // what a rollback restores
};

}  // namespace engine
