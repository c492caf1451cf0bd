/*
 * Builds compact JSON by appending to a single string, with no stack of open containers. Values,
 * keys and opening brackets first go through Separate, which decides on a comma from the last
 * character written; closing brackets skip that step. Callers must pair the Begin and End calls
 * and write a Key before each member's value, since nothing here checks the order.
 */
#include "framework/json/json_writer.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace ZarnPlugin::Json {

namespace {

// NaN and the infinities have no JSON number; they travel as the texts the reader accepts back.
template <class F>
bool NonFinite(std::string& out, F value) {
    if (std::isnan(value)) out += "\"NaN\"";
    else if (std::isinf(value)) out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    else return false;
    // True means the text is already written, so the caller skips Shortest.
    return true;
}

template <class F>
void Shortest(std::string& out, F value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) {
        out += "0.0";  // cannot happen with a buffer this size
        return;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    // to_chars gives "1" for 1.0, which becomes "1.0" here; "0.5" and "1e+30" already show they
    // are floating-point and stay as they are.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

}  // namespace

void JsonWriter::Separate() {
    if (out.empty()) return;
    const char last = out.back();
    // After an opening bracket or a colon no sibling precedes, so no comma is due. Writing 1 and 2
    // into an array gives "[1", then "[1,2". A string's contents can't mislead this test, because
    // its last character is the closing quote.
    if (last != '{' && last != '[' && last != ':') out += ',';
}

void JsonWriter::Null() {
    Separate();
    out += "null";
}

void JsonWriter::Bool(bool value) {
    Separate();
    out += value ? "true" : "false";
}

void JsonWriter::Integer(std::int64_t value) {
    Separate();
    // The longest 64-bit integer takes 20 characters, sign included, so the conversion can't run
    // out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void JsonWriter::Unsigned(std::uint64_t value) {
    Separate();
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void JsonWriter::Float(float value) {
    Separate();
    if (!NonFinite(out, value)) Shortest(out, value);
}

void JsonWriter::Double(double value) {
    Separate();
    if (!NonFinite(out, value)) Shortest(out, value);
}

void JsonWriter::String(std::string_view value) {
    Separate();
    Quoted(value);
}

void JsonWriter::RawNumber(std::string_view digits) {
    Separate();
    out += digits;
}

void JsonWriter::BeginObject() {
    Separate();
    out += '{';
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    Quoted(name);
    out += ':';
}

void JsonWriter::EndObject() { out += '}'; }

void JsonWriter::BeginArray() {
    Separate();
    out += '[';
}

void JsonWriter::EndArray() { out += ']'; }

void JsonWriter::Quoted(std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    // Runs that need no escape (nearly every id and name) go in whole.
    std::size_t plainFrom = 0;
    const auto flush = [&](std::size_t to) {
        if (to > plainFrom) out.append(value.data() + plainFrom, to - plainFrom);
    };
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // would be taken for control characters; as it is they pass through unchanged.
        if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
        flush(i);
        plainFrom = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
        }
    }
    flush(value.size());
    out += '"';
}

}  // namespace ZarnPlugin::Json
