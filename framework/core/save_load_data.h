#pragma once
// SaveLoadData: reading built-in text resources (the catalogue's text addresses), raw or as a
// record.

#include <optional>
#include <string>

#include "engine/log.h"
#include "framework/json/json.h"

namespace ZarnPlugin {

class SaveLoadData {
public:
    // The text of the resource, or nothing when the catalogue has no such text.
    [[nodiscard]] static std::optional<std::string> LoadTextFileFromRes(const std::string& name);

    // The resource read as T; nothing when it is missing or empty, or when it is not a T (logged).
    template <class T>
    [[nodiscard]] static std::optional<T> LoadObjectFromJSONRes(const std::string& name) {
        const auto text = LoadTextFileFromRes(name);
        if (!text || text->empty()) return std::nullopt;
        T value{};
        std::string error;
        if (!FromJson(*text, value, &error)) {
            engine::Debug::LogError("Unable to read " + name + ": " + error);
            return std::nullopt;
        }
        return value;
    }
};

}  // namespace ZarnPlugin
