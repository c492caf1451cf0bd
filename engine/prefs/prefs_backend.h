#pragma once
// Where PlayerPrefs keeps its values: a typed key-value store. A back end answers for one
// stored value at a time; the facade turns a missing or wrong-typed value into the default.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<std::int32_t, float, std::string>;

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;

    // Empty when the key is missing (or its stored value is unusable).
    [[nodiscard]] virtual std::optional<PrefValue> Get(std::string_view key) = 0;
    // Replaces the key's value and type. Writes answer false when they did not take place.
    virtual bool Set(std::string_view key, const PrefValue& value) = 0;
    [[nodiscard]] virtual bool HasKey(std::string_view key) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // One transaction around a group of writes (the facade keeps the nesting). EndBatch keeps
    // every write since BeginBatch when commit is true and it can, else none of them; it answers
    // whether they were kept.
    [[nodiscard]] virtual bool BeginBatch() = 0;
    virtual bool EndBatch(bool commit) = 0;

    // A whole copy of the store kept aside (a file beside the store's own), made outside any
    // batch; false when there is nothing to copy or it failed (logged).
    virtual bool CopyAside() { return false; }
};

}  // namespace engine
