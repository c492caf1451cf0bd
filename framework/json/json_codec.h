#pragma once
// Codec<T>: how one C++ type is written to and read from JSON. Records (types with a
// ZARN_FIELDS list) go through one generic writer and one generic reader; the rest are the
// building blocks below. A type without a codec does not compile.
//
// Reading fills an object made by the record's default constructor: members missing from the
// text keep its defaults, members the record lacks are ignored, a name matches exactly or, failing that,
// without regard to case. A JSON null gives a null pointer or optional, an empty text, list or
// map, or a record of defaults.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/time/date_time.h"
#include "framework/core/ordered_map.h"
#include "framework/json/json_fields.h"
#include "framework/json/json_value.h"
#include "framework/json/json_writer.h"
#include "framework/numbers/mpz_fwd.h"

namespace ZarnPlugin::Json {

// Where the reader is, so that a failure names the field: "Items.Data.Resource.HARD.Amount".
class ReadContext {
public:
    bool Fail(std::string_view what);                              // always false
    bool Mismatch(std::string_view expected, const JsonValue& found);  // always false
    [[nodiscard]] const std::string& Error() const noexcept { return error; }

    void Enter(std::string_view name) { path.push_back({name, 0, false}); }
    void EnterIndex(std::size_t index) { path.push_back({{}, index, true}); }
    void Leave() noexcept { path.pop_back(); }

private:
    struct Step {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    std::vector<Step> path;
    std::string error;
};

template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static void Write(JsonWriter& w, bool value) { w.Bool(value); }
    static bool Read(const JsonValue& json, bool& value, ReadContext& ctx);
};

template <>
struct Codec<float> {
    static void Write(JsonWriter& w, float value) { w.Float(value); }
    static bool Read(const JsonValue& json, float& value, ReadContext& ctx);
};

template <>
struct Codec<double> {
    static void Write(JsonWriter& w, double value) { w.Double(value); }
    static bool Read(const JsonValue& json, double& value, ReadContext& ctx);
};

template <>
struct Codec<std::string> {
    static void Write(JsonWriter& w, const std::string& value) { w.String(value); }
    static bool Read(const JsonValue& json, std::string& value, ReadContext& ctx);
};

// A bare integer of any length. A value that is not -?[0-9]+ (text, fraction, exponent, null)
// leaves the default in place rather than failing the whole record.
template <>
struct Codec<mpz_class> {
    static void Write(JsonWriter& w, const mpz_class& value);
    static bool Read(const JsonValue& json, mpz_class& value, ReadContext& ctx);
};

// ISO 8601 with the kind kept: "Z" for UTC, the offset for local, nothing for unspecified.
template <>
struct Codec<engine::DateTime> {
    static void Write(JsonWriter& w, const engine::DateTime& value);
    static bool Read(const JsonValue& json, engine::DateTime& value, ReadContext& ctx);
};

bool ReadSigned(const JsonValue& json, std::int64_t& value, ReadContext& ctx);
bool ReadUnsigned(const JsonValue& json, std::uint64_t& value, ReadContext& ctx);

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct Codec<T> {
    static void Write(JsonWriter& w, T value) {
        if constexpr (std::is_signed_v<T>) w.Integer(value);
        else w.Unsigned(value);
    }
    static bool Read(const JsonValue& json, T& value, ReadContext& ctx) {
        if constexpr (std::is_signed_v<T>) {
            std::int64_t wide = 0;
            if (!ReadSigned(json, wide, ctx)) return false;
            if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
                return ctx.Fail("integer out of range: " + json.text);
            value = static_cast<T>(wide);
        } else {
            std::uint64_t wide = 0;
            if (!ReadUnsigned(json, wide, ctx)) return false;
            if (wide > std::numeric_limits<T>::max()) return ctx.Fail("integer out of range: " + json.text);
            value = static_cast<T>(wide);
        }
        return true;
    }
};

// Only an enum with a fixed underlying type may hold any stored integer without undefined behaviour.
template <class E>
concept FixedEnum = std::is_enum_v<E> && requires { E{std::underlying_type_t<E>{}}; };

template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static_assert(FixedEnum<E>, "a saved enum needs a fixed underlying type (enum class, or enum E : int)");
    using Underlying = std::underlying_type_t<E>;
    static void Write(JsonWriter& w, E value) { Codec<Underlying>::Write(w, static_cast<Underlying>(value)); }
    static bool Read(const JsonValue& json, E& value, ReadContext& ctx) {
        Underlying raw{};
        if (!Codec<Underlying>::Read(json, raw, ctx)) return false;
        value = static_cast<E>(raw);
        return true;
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Write(JsonWriter& w, const std::vector<T>& value) {
        w.BeginArray();
        for (const auto& item : value) Codec<T>::Write(w, item);
        w.EndArray();
    }
    static bool Read(const JsonValue& json, std::vector<T>& value, ReadContext& ctx) {
        if (json.IsNull()) {
            value.clear();
            return true;
        }
        if (!json.IsArray()) return ctx.Mismatch("an array", json);
        std::vector<T> items;
        items.reserve(json.items.size());
        for (std::size_t i = 0; i < json.items.size(); ++i) {
            T item{};
            ctx.EnterIndex(i);
            if (!Codec<T>::Read(json.items[i], item, ctx)) return false;
            ctx.Leave();
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    }
};

template <class V>
struct Codec<OrderedMap<V>> {
    static void Write(JsonWriter& w, const OrderedMap<V>& value) {
        w.BeginObject();
        for (const auto& [key, item] : value) {
            w.Key(key);
            Codec<V>::Write(w, item);
        }
        w.EndObject();
    }
    static bool Read(const JsonValue& json, OrderedMap<V>& value, ReadContext& ctx) {
        if (json.IsNull()) {
            value.Clear();
            return true;
        }
        if (!json.IsObject()) return ctx.Mismatch("an object", json);
        OrderedMap<V> map;
        for (const JsonMember& member : json.members) {
            V item{};
            ctx.Enter(member.name);
            if (!Codec<V>::Read(member.value, item, ctx)) return false;
            ctx.Leave();
            map.Set(member.name, std::move(item));  // a repeated key: the last one wins
        }
        value = std::move(map);
        return true;
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Write(JsonWriter& w, const std::optional<T>& value) {
        if (value) Codec<T>::Write(w, *value);
        else w.Null();
    }
    static bool Read(const JsonValue& json, std::optional<T>& value, ReadContext& ctx) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        T fresh{};
        if (!Codec<T>::Read(json, fresh, ctx)) return false;
        value = std::move(fresh);
        return true;
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Write(JsonWriter& w, const std::shared_ptr<T>& value) {
        if (value) Codec<T>::Write(w, *value);
        else w.Null();
    }
    static bool Read(const JsonValue& json, std::shared_ptr<T>& value, ReadContext& ctx) {
        if (json.IsNull()) {
            value.reset();
            return true;
        }
        auto fresh = std::make_shared<T>();
        if (!Codec<T>::Read(json, *fresh, ctx)) return false;
        value = std::move(fresh);
        return true;
    }
};

// The engine's vectors are small records of their own.
ZARN_FIELDS(engine::Vector2, x, y)
ZARN_FIELDS(engine::Vector3, x, y, z)
ZARN_FIELDS(engine::Vector2Int, x, y)

template <class T>
concept Record = requires { ZarnJsonFields(std::type_identity<T>{}); };

template <class T>
concept HasNullTexts = requires { ZarnJsonNullTexts(std::type_identity<T>{}); };

// Index of the field a member name belongs to: the exact name, else the first that differs only
// in case; count when none.
std::size_t MatchField(const std::string_view* names, std::size_t count, std::string_view key) noexcept;

template <Record T>
struct Codec<T> {
    static void Write(JsonWriter& w, const T& value) {
        w.BeginObject();
        std::apply([&](const auto&... field) { (WriteField(w, value, field), ...); },
                   ZarnJsonFields(std::type_identity<T>{}));
        w.EndObject();
    }

    static bool Read(const JsonValue& json, T& value, ReadContext& ctx) {
        if (json.IsNull()) {
            value = T{};
            return true;
        }
        if (!json.IsObject()) return ctx.Mismatch("an object", json);
        const auto fields = ZarnJsonFields(std::type_identity<T>{});
        constexpr std::size_t count = std::tuple_size_v<decltype(fields)>;
        const auto names = std::apply(
            [](const auto&... field) { return std::array<std::string_view, count>{field.name...}; }, fields);
        // Each record starts from its own constructor's defaults, and is only kept when whole.
        T fresh{};
        for (const JsonMember& member : json.members) {
            const std::size_t at = MatchField(names.data(), count, member.name);
            if (at == count) continue;  // not ours: ignored
            if (!ReadAt(fields, at, member.value, fresh, ctx, std::make_index_sequence<count>{})) return false;
        }
        value = std::move(fresh);
        return true;
    }

private:
    template <class F>
    static void WriteField(JsonWriter& w, const T& value, const F& field) {
        using Member = std::remove_cvref_t<decltype(value.*(field.member))>;
        w.Key(field.name);
        if constexpr (HasNullTexts<T> && std::is_same_v<Member, std::string>) {
            bool nullWhenEmpty = false;
            std::apply([&](const auto&... text) { ((nullWhenEmpty = nullWhenEmpty || text.member == field.member), ...); },
                       ZarnJsonNullTexts(std::type_identity<T>{}));
            if (nullWhenEmpty && (value.*(field.member)).empty()) {
                w.Null();
                return;
            }
        }
        Codec<Member>::Write(w, value.*(field.member));
    }

    template <class F>
    static bool ReadField(const F& field, const JsonValue& json, T& value, ReadContext& ctx) {
        using Member = std::remove_cvref_t<decltype(value.*(field.member))>;
        ctx.Enter(field.name);
        if (!Codec<Member>::Read(json, value.*(field.member), ctx)) return false;
        ctx.Leave();
        return true;
    }

    template <class Fields, std::size_t... I>
    static bool ReadAt(const Fields& fields, std::size_t at, const JsonValue& json, T& value, ReadContext& ctx,
                       std::index_sequence<I...>) {
        bool ok = true;
        (void)((I == at ? (ok = ReadField(std::get<I>(fields), json, value, ctx), true) : false) || ...);
        return ok;
    }
};

}  // namespace ZarnPlugin::Json
