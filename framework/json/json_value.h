#pragma once
// JsonValue: the parsed form of a JSON text. Numbers keep their exact text, so an integer of
// any length reaches the big-number reader untouched; objects keep their members in order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZarnPlugin::Json {

enum class JsonKind : std::uint8_t { Null, Bool, Number, String, Array, Object };

struct JsonMember;

class JsonValue {
public:
    JsonKind kind = JsonKind::Null;
    bool boolean = false;
    std::string text;  // a number's text as written, or a string's decoded contents
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;

    [[nodiscard]] bool IsNull() const noexcept { return kind == JsonKind::Null; }
    [[nodiscard]] bool IsObject() const noexcept { return kind == JsonKind::Object; }
    [[nodiscard]] bool IsArray() const noexcept { return kind == JsonKind::Array; }
    [[nodiscard]] bool IsNumber() const noexcept { return kind == JsonKind::Number; }
    [[nodiscard]] bool IsString() const noexcept { return kind == JsonKind::String; }
    [[nodiscard]] bool IsBool() const noexcept { return kind == JsonKind::Bool; }
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Strict JSON (one value, then only blanks; a leading UTF-8 byte-order mark is skipped).
// On failure, error (when given) tells the byte offset and what was wrong.
bool ParseJson(std::string_view text, JsonValue& out, std::string* error = nullptr);

// Readable name of a kind, for messages.
std::string_view KindName(JsonKind kind) noexcept;

}  // namespace ZarnPlugin::Json
