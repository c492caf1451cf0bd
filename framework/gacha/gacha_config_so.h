#pragma once
// The authored tables of weighted reward boxes: a box lists possible rewards with weights and
// amount ranges; a multi-box names boxes to open a random number of times each.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ordered_map.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct GachaItem {
    // The reward: Amount to MaxAmount, both included, is what a draw pays.
    ZarnPlugin::Item Item;
    std::int32_t Weight = 0;

    GachaItem() = default;
    GachaItem(ZarnPlugin::Item I, std::int32_t W);
};

struct BoxData {
    std::string BoxUID;
    std::vector<GachaItem> RewardsList;
};

struct GachaMultiBox {
    std::string UID;
    // Per entry: UID names a box; it opens Amount .. MaxAmount - 1 times (MaxAmount excluded).
    std::vector<ZarnPlugin::Item> GachaBoxes;
};

struct GachaConfigSO {
    std::vector<GachaMultiBox> MultiBoxes;
    std::vector<BoxData> Boxes;
    // Built by OnLoaded, first box of an id wins; not authored.
    OrderedMap<BoxData> Table;

    void OnLoaded();
    // Null for an id no box has.
    [[nodiscard]] const BoxData* Get(std::string_view BoxUID) const;
    // The first multi-box of that id; null for an empty id or none.
    [[nodiscard]] const GachaMultiBox* GetMultiBox(std::string_view UID) const;
};

// Kept with the asset, read by nothing.
struct GachaConfig {
    std::vector<ZarnPlugin::Item> MultiBoxes;
    std::vector<BoxData> Data;
};

ZARN_FIELDS(GachaItem, Item, Weight)
ZARN_FIELDS(BoxData, BoxUID, RewardsList)
ZARN_FIELDS(GachaMultiBox, UID, GachaBoxes)
ZARN_FIELDS(GachaConfigSO, MultiBoxes, Boxes)
ZARN_FIELDS(GachaConfig, MultiBoxes, Data)

}  // namespace ZarnPlugin
