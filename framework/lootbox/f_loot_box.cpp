/*
 * Copies boxes so that a copy always has open conditions, and recognises supply boxes by their
 * UID's prefix and empty ones by a missing UID.
 */
#include "framework/lootbox/f_loot_box.h"

namespace ZarnPlugin {

FLootBox::FLootBox(const FLootBox* Other) {
    if (!Other) return;
    *this = *Other;
    if (!OpenConditions) OpenConditions = Item{};
}

FLootBox FLootBox::CopyOf(const FLootBox* Other) { return FLootBox(Other); }

bool FLootBox::IsSupply() const { return !UID.empty() && UID.rfind(SupplyBoxPrefix, 0) == 0; }

bool IsEmpty(const FLootBox* LB) { return !LB || LB->UID.empty(); }

}  // namespace ZarnPlugin
