#pragma once
// FLootBox: a timed loot box — which reward table it opens, how long opening takes and how far
// it has come. The game keeps one, the free timed box, in the saved user.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/date_time.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct FLootBox {
    enum class EState : std::int32_t { NONE = 0, NEW = 1, IDLE = 2, OPENING = 3, READY_TO_OPEN = 4 };

    static constexpr const char* SupplyBoxPrefix = "SUPPLY";

    std::string UID;
    std::optional<Item> OpenConditions;  // Amount: seconds elapsed; MaxAmount: seconds required
    std::string GACHAuid;
    EState State = EState::NONE;
    engine::DateTime TimeLabel = engine::DateTime::MinValue();
    std::int32_t RewardAmount = 0;

    FLootBox() = default;
    // A copy of every field that always has open conditions (empty when Other had none); a
    // null Other gives the defaults.
    explicit FLootBox(const FLootBox* Other);
    static FLootBox CopyOf(const FLootBox* Other);

    [[nodiscard]] bool IsSupply() const;
};

ZARN_FIELDS(FLootBox, UID, OpenConditions, GACHAuid, State, TimeLabel, RewardAmount)
ZARN_NULL_TEXTS(FLootBox, UID, GACHAuid)

// No box: a null record or one without an id.
bool IsEmpty(const FLootBox* LB);
inline bool IsEmpty(const std::shared_ptr<FLootBox>& LB) { return IsEmpty(LB.get()); }

}  // namespace ZarnPlugin
