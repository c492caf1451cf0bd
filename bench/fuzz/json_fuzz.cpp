// The JSON reader against any text, twice over: the parser alone, and the record reader on top.
// Whatever parses is written again, and the second read must equal the first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/json/json.h"
#include "fuzz_record.h"

namespace {

using ZarnPlugin::Json::JsonKind;
using ZarnPlugin::Json::JsonValue;
using ZarnPlugin::Json::JsonWriter;
using tolvar_fuzz::Fault;
using tolvar_fuzz::FFuzzRecord;

// The parsed tree as text again: numbers as they were written, strings re-escaped.
void Write(JsonWriter& w, const JsonValue& value) {
    switch (value.kind) {
        case JsonKind::Null: w.Null(); break;
        case JsonKind::Bool: w.Bool(value.boolean); break;
        case JsonKind::Number: w.RawNumber(value.text); break;
        case JsonKind::String: w.String(value.text); break;
        case JsonKind::Array:
            w.BeginArray();
            for (const JsonValue& item : value.items) Write(w, item);
            w.EndArray();
            break;
        case JsonKind::Object:
            w.BeginObject();
            for (const auto& member : value.members) {
                w.Key(member.name);
                Write(w, member.value);
            }
            w.EndObject();
            break;
    }
}

bool Same(const JsonValue& a, const JsonValue& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case JsonKind::Null: return true;
        case JsonKind::Bool: return a.boolean == b.boolean;
        case JsonKind::Number:
        case JsonKind::String: return a.text == b.text;
        case JsonKind::Array:
            if (a.items.size() != b.items.size()) return false;
            for (std::size_t i = 0; i < a.items.size(); ++i)
                if (!Same(a.items[i], b.items[i])) return false;
            return true;
        case JsonKind::Object:
            if (a.members.size() != b.members.size()) return false;
            for (std::size_t i = 0; i < a.members.size(); ++i)
                if (a.members[i].name != b.members[i].name || !Same(a.members[i].value, b.members[i].value))
                    return false;
            return true;
    }
    return false;
}

void ParserRoundTrip(std::string_view text) {
    JsonValue first;
    if (!ZarnPlugin::Json::ParseJson(text, first)) return;
    JsonWriter w;
    Write(w, first);
    JsonValue second;
    std::string error;
    if (!ZarnPlugin::Json::ParseJson(w.Text(), second, &error)) Fault(("written tree does not parse: " + error).c_str());
    if (!Same(first, second)) Fault("written tree parses different");
}

void RecordRoundTrip(std::string_view text) {
    FFuzzRecord first;
    if (!ZarnPlugin::FromJson(text, first)) return;
    const std::string written = ZarnPlugin::ToJson(first);
    FFuzzRecord second;
    std::string error;
    if (!ZarnPlugin::FromJson(written, second, &error)) Fault(("written record does not read: " + error).c_str());
    if (!tolvar_fuzz::SameRecord(first, second)) Fault("written record reads different");
    if (ZarnPlugin::ToJson(second) != written) Fault("written record writes different");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tolvar_fuzz::FixEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ParserRoundTrip(text);
    RecordRoundTrip(text);
    return 0;
}
