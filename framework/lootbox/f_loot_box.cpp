#include "framework/lootbox/f_loot_box.h"

namespace ZarnPlugin {

FLootBox FLootBox::CopyOf(const FLootBox* Other) {
    FLootBox copy;
    if (!Other) return copy;
    copy = *Other;
    if (!copy.OpenConditions) copy.OpenConditions = Item{};
    return copy;
}

bool FLootBox::IsSupply() const { return !UID.empty() && UID.rfind(SupplyBoxPrefix, 0) == 0; }

bool IsEmpty(const FLootBox* LB) { return !LB || LB->UID.empty(); }

}  // namespace ZarnPlugin
