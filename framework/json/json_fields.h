#pragma once
// How a record names its saved fields, once, next to its declaration:
//
//     struct FUser { std::shared_ptr<ItemStore> Items; int CurrentLevelIndex = 0; ... };
//     ZARN_FIELDS(FUser, Items, CurrentLevelIndex, FreeBox)
//
// The macro goes at namespace scope in the record's own namespace. The order given is the
// order written; fields left out (events, caches) are not saved. Nested types are named in
// full: ZARN_FIELDS(AllBoostsSO::BoostInfo, UID, Duration).

#include <string_view>
#include <tuple>
#include <type_traits>

namespace ZarnPlugin::Json {

template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> MakeField(std::string_view name, Member Owner::*member) {
    return {name, member};
}

}  // namespace ZarnPlugin::Json

#define ZARN_FIELDS_PARENS ()
// Enough rescans for a record of a few hundred fields.
#define ZARN_FIELDS_EXPAND(...) \
    ZARN_FIELDS_EXPAND4(ZARN_FIELDS_EXPAND4(ZARN_FIELDS_EXPAND4(ZARN_FIELDS_EXPAND4(__VA_ARGS__))))
#define ZARN_FIELDS_EXPAND4(...) \
    ZARN_FIELDS_EXPAND3(ZARN_FIELDS_EXPAND3(ZARN_FIELDS_EXPAND3(ZARN_FIELDS_EXPAND3(__VA_ARGS__))))
#define ZARN_FIELDS_EXPAND3(...) \
    ZARN_FIELDS_EXPAND2(ZARN_FIELDS_EXPAND2(ZARN_FIELDS_EXPAND2(ZARN_FIELDS_EXPAND2(__VA_ARGS__))))
#define ZARN_FIELDS_EXPAND2(...) \
    ZARN_FIELDS_EXPAND1(ZARN_FIELDS_EXPAND1(ZARN_FIELDS_EXPAND1(ZARN_FIELDS_EXPAND1(__VA_ARGS__))))
#define ZARN_FIELDS_EXPAND1(...) __VA_ARGS__
#define ZARN_FIELDS_EACH(Type, first, ...) \
    ::ZarnPlugin::Json::MakeField(#first, &Type::first) \
    __VA_OPT__(, ZARN_FIELDS_AGAIN ZARN_FIELDS_PARENS(Type, __VA_ARGS__))
#define ZARN_FIELDS_AGAIN() ZARN_FIELDS_EACH

// The exact type is the tag, so a derived record never silently borrows its base's list.
#define ZARN_FIELDS(Type, ...)                                                                  \
    [[maybe_unused]] inline constexpr auto ZarnJsonFields(std::type_identity<Type>) {            \
        return std::make_tuple(ZARN_FIELDS_EXPAND(ZARN_FIELDS_EACH(Type, __VA_ARGS__)));          \
    }

// Texts the record format writes as null when they hold nothing, as a missing text is null
// there; null and "" both read back as the empty text. At namespace scope after ZARN_FIELDS:
//
//     ZARN_NULL_TEXTS(Item, Type, UID)
#define ZARN_NULL_TEXTS(Type, ...)                                                              \
    [[maybe_unused]] inline constexpr auto ZarnJsonNullTexts(std::type_identity<Type>) {         \
        return std::make_tuple(ZARN_FIELDS_EXPAND(ZARN_FIELDS_EACH(Type, __VA_ARGS__)));          \
    }
