#pragma once
// JsonWriter: compact JSON text, written front to back. Separators are placed by the writer,
// so a caller only says what comes next.

#include <cstdint>
#include <string>
#include <string_view>

namespace ZarnPlugin::Json {

class JsonWriter {
public:
    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // Shortest text that reads back to the same value, always with a point or an exponent.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // An already valid JSON number text (big integers).
    void RawNumber(std::string_view digits);

    void BeginObject();
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    [[nodiscard]] const std::string& Text() const noexcept { return out; }
    [[nodiscard]] std::string Take() noexcept { return std::move(out); }

private:
    void Separate();
    void Quoted(std::string_view value);

    std::string out;
};

}  // namespace ZarnPlugin::Json
