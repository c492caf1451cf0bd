/*
 * Finds a box template by id with a linear scan that compares the ids in lower case, byte by byte.
 */
#include "framework/lootbox/loot_box_config_so.h"

#include <algorithm>
#include <cctype>

namespace ZarnPlugin {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const FLootBox* LootBoxConfigSO::GetBox(std::string_view UID) const {
    if (UID.empty()) return nullptr;
    // The result points into LootBoxes, so it is valid only until that vector changes.
    for (const FLootBox& box : LootBoxes)
        if (EqualsIgnoreCase(box.UID, UID)) return &box;
    return nullptr;
}

}  // namespace ZarnPlugin
