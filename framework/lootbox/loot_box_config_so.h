#pragma once
// FLootBoxStore: a row of loot-box slots (a null slot is free) and how many ordinary boxes may
// open at once. LootBoxConfigSO: the slot layout, the box templates and their reward tables.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/gacha/gacha_config_so.h"
#include "framework/json/json_fields.h"
#include "framework/lootbox/f_loot_box.h"

namespace ZarnPlugin {

struct FLootBoxStore {
    std::vector<std::shared_ptr<FLootBox>> Slots;
    std::int32_t SimultaneousOpeningBoxesCount = 0;  // supply boxes not counted
};

struct LootBoxConfigSO {
    static constexpr const char* SupplyBoxPrefix = FLootBox::SupplyBoxPrefix;

    // Each layout slot holds a supply-box template or nothing.
    FLootBoxStore StoreSettings;
    std::vector<FLootBox> LootBoxes;
    std::shared_ptr<GachaConfigSO> GACHAData;

    // The first template of that id, letter case ignored; null for an empty id or none.
    [[nodiscard]] const FLootBox* GetBox(std::string_view UID) const;
};

ZARN_FIELDS(FLootBoxStore, Slots, SimultaneousOpeningBoxesCount)
ZARN_FIELDS(LootBoxConfigSO, StoreSettings, LootBoxes, GACHAData)

}  // namespace ZarnPlugin
