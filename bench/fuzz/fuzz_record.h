#pragma once
// A record shaped like the ones the game saves, for the fuzz targets: a shared item store, plain
// numbers, a date, a list of texts, an optional nested record with a big number, an enum.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "engine/time/date_time.h"
#include "framework/items/item_store.h"
#include "framework/json/json.h"
#include "framework/numbers/big_num.h"

namespace tolvar_fuzz {

enum class EFuzzKind : std::int32_t { NONE = 0, FIRST = 1, SECOND = 2 };

struct FFuzzNested {
    int Level = 1;
    std::string Name = "nested";
    ZarnPlugin::BigNum Reward;
};
ZARN_FIELDS(FFuzzNested, Level, Name, Reward)

struct FFuzzRecord {
    std::shared_ptr<ZarnPlugin::ItemStore> Items = std::make_shared<ZarnPlugin::ItemStore>();
    int CurrentLevelIndex = 0;
    float Coef = 1.0f;
    engine::DateTime LastSeen;
    std::vector<std::string> Tags;
    std::optional<FFuzzNested> Nested;
    EFuzzKind Kind = EFuzzKind::NONE;
};
ZARN_FIELDS(FFuzzRecord, Items, CurrentLevelIndex, Coef, LastSeen, Tags, Nested, Kind)

// A failed property: libFuzzer keeps the input that got here.
[[noreturn]] inline void Fault(const char* what) {
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
    std::abort();
}

// Bit for bit, so a NaN equals itself and 0.0 differs from -0.0.
inline bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameStore(const ZarnPlugin::ItemStore* a, const ZarnPlugin::ItemStore* b) {
    if (!a || !b) return a == b;
    if (a->Data.has_value() != b->Data.has_value()) return false;
    if (!a->Data) return true;
    if (a->Data->Count() != b->Data->Count()) return false;
    auto typeB = b->Data->begin();
    for (const auto& [type, items] : *a->Data) {
        if (type != typeB->first || static_cast<bool>(items) != static_cast<bool>(typeB->second)) return false;
        if (items) {
            const auto& other = *typeB->second;
            if (items->Count() != other.Count()) return false;
            auto itemB = other.begin();
            for (const auto& [id, item] : *items) {
                if (id != itemB->first || static_cast<bool>(item) != static_cast<bool>(itemB->second)) return false;
                if (item && (item->Type != itemB->second->Type || item->UID != itemB->second->UID ||
                             item->Amount != itemB->second->Amount || item->MaxAmount != itemB->second->MaxAmount))
                    return false;
                ++itemB;
            }
        }
        ++typeB;
    }
    return true;
}

inline bool SameNested(const std::optional<FFuzzNested>& a, const std::optional<FFuzzNested>& b) {
    if (!a || !b) return a.has_value() == b.has_value();
    return a->Level == b->Level && a->Name == b->Name && a->Reward.UID == b->Reward.UID &&
           a->Reward.Amount == b->Reward.Amount;
}

inline bool SameRecord(const FFuzzRecord& a, const FFuzzRecord& b) {
    return SameStore(a.Items.get(), b.Items.get()) && a.CurrentLevelIndex == b.CurrentLevelIndex &&
           SameFloat(a.Coef, b.Coef) && a.LastSeen == b.LastSeen && a.LastSeen.Kind() == b.LastSeen.Kind() &&
           a.Tags == b.Tags && SameNested(a.Nested, b.Nested) && a.Kind == b.Kind;
}

// Same process state for every run: the built-in scrambling suffix, no settings file, a zone
// with summer time so local dates cross its seams.
inline void FixEnvironment() {
    setenv("XDG_CONFIG_HOME", "/nonexistent-tolvar-fuzz", 1);
    unsetenv("TOLVAR_SCRAMBLE_SUFFIX");
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    engine::Settings::Reload();
}

}  // namespace tolvar_fuzz
