/*
 * Turns a gacha configuration into boxes that can be opened by id. Init must run first, since the
 * lookups read only the lists it fills. They scan in configuration order and stop at the first
 * match, while the draws themselves happen in GachaBox.
 */
#include "framework/gacha/gacha.h"

namespace ZarnPlugin {

void Gacha::Init(const GachaConfigSO* GConfig) {
    // Box pointers found earlier dangle after this; the lookups are therefore repeated on each
    // call.
    GachaBoxes.clear();
    MultiBoxes.clear();
    if (!GConfig) return;
    GachaBoxes.reserve(GConfig->Boxes.size());
    for (const BoxData& data : GConfig->Boxes) GachaBoxes.emplace_back().InitBoxWithData(data);
    MultiBoxes = GConfig->MultiBoxes;
}

const GachaBox* Gacha::FindBox(std::string_view BoxUID) const {
    for (const GachaBox& box : GachaBoxes)
        if (box.UID == BoxUID) return &box;
    return nullptr;
}

std::optional<std::vector<Item>> Gacha::OpenBox(std::string_view BoxUID, int Amount) const {
    const GachaBox* box = FindBox(BoxUID);
    // An unknown id gives nullopt, whereas a known box opened zero times gives an empty list.
    if (!box) return std::nullopt;
    return box->OpenBox(Amount);
}

const GachaMultiBox* Gacha::GetMultiBox(std::string_view UID) const {
    if (UID.empty()) return nullptr;
    for (const GachaMultiBox& multi : MultiBoxes)
        if (multi.UID == UID) return &multi;
    return nullptr;
}

std::vector<Item> Gacha::OpenMultiBox(std::string_view UID) const {
    std::vector<Item> rewards;
    const GachaMultiBox* multi = GetMultiBox(UID);
    if (!multi) return rewards;
    for (const Item& entry : multi->GachaBoxes) {
        // The count's upper end is excluded, unlike a reward's amount.
        const int count = GachaBox::Range(entry.Amount, entry.MaxAmount);
        // An entry with Amount 1 and MaxAmount 3 opens its box once or twice. An unknown box is
        // skipped and the others still pay.
        if (auto opened = OpenBox(entry.UID, count)) rewards.insert(rewards.end(), opened->begin(), opened->end());
    }
    return rewards;
}

std::optional<std::vector<Item>> Gacha::GetPossibleReward(std::string_view BoxUID) const {
    const GachaBox* box = FindBox(BoxUID);
    if (!box) return std::nullopt;
    return box->GetPossibleRewards();
}

}  // namespace ZarnPlugin
