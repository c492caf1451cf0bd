/*
 * Turns parsed JSON values into the basic C++ types and keeps the path used in error messages.
 * Each reader checks the kind of the value, converts its text, and returns false through
 * ReadContext when it does not fit; the generic codecs in the header pass that false straight up.
 * Numbers arrive as their original text, so each reader applies the width of its own type. Big
 * integers are the exception, as unusable input is skipped and not reported.
 */
#include "framework/json/json_codec.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <charconv>
#include <cmath>

namespace ZarnPlugin::Json {

namespace {

// Only A to Z are folded, whatever the locale; bytes of multi-byte UTF-8 characters pass
// unchanged.
char LowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Accepts -5 and 007, but not an empty text, a lone minus or +5.
bool IsPlainInteger(std::string_view text) noexcept {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

template <class F>
bool ReadFloating(const JsonValue& json, F& value, ReadContext& ctx, std::string_view typeName) {
    if (json.IsString()) {
        // The forms the writer gives NaN and the infinities.
        if (json.text == "NaN") value = std::numeric_limits<F>::quiet_NaN();
        else if (json.text == "Infinity") value = std::numeric_limits<F>::infinity();
        else if (json.text == "-Infinity") value = -std::numeric_limits<F>::infinity();
        else return ctx.Mismatch("a number", json);
        return true;
    }
    if (!json.IsNumber()) return ctx.Mismatch("a number", json);
    const char* begin = json.text.data();
    const char* end = begin + json.text.size();
    F parsed{};
    // from_chars ignores the locale, so the decimal separator is a point on every machine.
    const auto [ptr, ec] = std::from_chars(begin, end, parsed);
    if (ec == std::errc::result_out_of_range) {
        // Too small to tell from zero reads as zero; too large does not fit.
        double wide = 0;
        const auto widened = std::from_chars(begin, end, wide);
        // Read as a float, 1e-50 lands here as a tiny double and gives 0, while 1e39 is above 1
        // and fails. signbit makes -1e-50 give negative zero.
        if (widened.ec == std::errc{} && std::fabs(wide) < 1.0) {
            value = std::signbit(wide) ? -F{} : F{};
            return true;
        }
        return ctx.Fail(fmt::format("number out of range for {}: {}", typeName, json.text));
    }
    if (ec != std::errc{} || ptr != end) return ctx.Fail("bad number: " + json.text);
    value = parsed;
    return true;
}

}  // namespace

// Readers return on failure without calling Leave, so path still holds the steps down to the
// failing value. Steps Items, index 2, Amount give "Items[2].Amount: " before the message. The
// steps hold views, so the names must outlive the read.
bool ReadContext::Fail(std::string_view what) {
    std::string where;
    for (const Step& step : path) {
        if (step.isIndex) {
            where += fmt::format("[{}]", step.index);
        } else {
            if (!where.empty()) where += '.';
            where += step.name;
        }
    }
    error = where.empty() ? std::string(what) : where + ": " + std::string(what);
    return false;
}

bool ReadContext::Mismatch(std::string_view expected, const JsonValue& found) {
    return Fail(fmt::format("expected {}, found {}", expected, KindName(found.kind)));
}

// The exact pass runs over all names first, so a field differing only in case cannot win by
// standing earlier. With names id and ID, the key ID gives 1 and the key Id gives 0.
std::size_t MatchField(const std::string_view* names, std::size_t count, std::string_view key) noexcept {
    for (std::size_t i = 0; i < count; ++i)
        if (names[i] == key) return i;
    for (std::size_t i = 0; i < count; ++i)
        if (EqualsIgnoreCase(names[i], key)) return i;
    return count;
}

bool ReadSigned(const JsonValue& json, std::int64_t& value, ReadContext& ctx) {
    if (!json.IsNumber()) return ctx.Mismatch("an integer", json);
    // 1.0 and 1e3 are valid JSON numbers but are refused here, even though their value is whole.
    if (!IsPlainInteger(json.text)) return ctx.Fail("expected an integer, found " + json.text);
    const char* end = json.text.data() + json.text.size();
    const auto [ptr, ec] = std::from_chars(json.text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return ctx.Fail("integer out of range: " + json.text);
    return true;
}

bool ReadUnsigned(const JsonValue& json, std::uint64_t& value, ReadContext& ctx) {
    if (!json.IsNumber()) return ctx.Mismatch("an integer", json);
    if (!IsPlainInteger(json.text)) return ctx.Fail("expected an integer, found " + json.text);
    // from_chars takes no minus sign for an unsigned type, so negative text is settled here: minus
    // zero is 0, the rest is out of range. front() is valid because IsPlainInteger has refused
    // empty text.
    if (json.text.front() == '-') {
        if (json.text.find_first_not_of("-0") == std::string::npos) {  // "-0"
            value = 0;
            return true;
        }
        return ctx.Fail("integer out of range: " + json.text);
    }
    const char* end = json.text.data() + json.text.size();
    const auto [ptr, ec] = std::from_chars(json.text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return ctx.Fail("integer out of range: " + json.text);
    return true;
}

bool Codec<bool>::Read(const JsonValue& json, bool& value, ReadContext& ctx) {
    if (!json.IsBool()) return ctx.Mismatch("a boolean", json);
    value = json.boolean;
    return true;
}

bool Codec<float>::Read(const JsonValue& json, float& value, ReadContext& ctx) {
    return ReadFloating(json, value, ctx, "float");
}

bool Codec<double>::Read(const JsonValue& json, double& value, ReadContext& ctx) {
    return ReadFloating(json, value, ctx, "double");
}

bool Codec<std::string>::Read(const JsonValue& json, std::string& value, ReadContext& ctx) {
    // Null and "" both end as the empty text, so the two cannot be told apart after loading.
    if (json.IsNull()) {
        value.clear();
        return true;
    }
    if (!json.IsString()) return ctx.Mismatch("a string", json);
    value = json.text;
    return true;
}

// Written as bare digits and not through a fixed-width integer, so no digits are lost.
void Codec<mpz_class>::Write(JsonWriter& w, const mpz_class& value) { w.RawNumber(value.get_str()); }

// This reader never returns false, so a bad value leaves no message. A quoted run of digits is
// accepted like a bare one.
bool Codec<mpz_class>::Read(const JsonValue& json, mpz_class& value, ReadContext&) {
    if (!(json.IsNumber() || json.IsString()) || !IsPlainInteger(json.text)) return true;
    mpz_class parsed;
    if (parsed.set_str(json.text, 10) != 0) return true;
    value = std::move(parsed);
    return true;
}

void Codec<engine::DateTime>::Write(JsonWriter& w, const engine::DateTime& value) { w.String(value.ToIso8601()); }

bool Codec<engine::DateTime>::Read(const JsonValue& json, engine::DateTime& value, ReadContext& ctx) {
    // Unlike a text, a date has no empty form here, so null is a mismatch and fails the read.
    if (!json.IsString()) return ctx.Mismatch("an ISO 8601 date-time", json);
    const auto parsed = engine::DateTime::ParseIso8601(json.text);
    if (!parsed) return ctx.Fail("expected an ISO 8601 date-time, found \"" + json.text + "\"");
    value = *parsed;
    return true;
}

}  // namespace ZarnPlugin::Json
