#include "framework/gacha/gacha_box.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"
#include "engine/random.h"
#include "framework/core/extension_methods.h"

namespace ZarnPlugin {

namespace {

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

int CountOf(const std::vector<GachaItem>& list) {
    return static_cast<int>(std::min<std::size_t>(list.size(), std::numeric_limits<int>::max()));
}

// Both ends included; an upper end below the lower one gives the lower.
std::int32_t DrawAmount(std::int32_t Min, std::int32_t Max) {
    if (Max <= Min) return Min;
    if (Max < std::numeric_limits<std::int32_t>::max()) return GachaBox::Range(Min, Max + 1);
    // Max + 1 would not fit: shift the draw down by one. Across the whole 32-bit range that is
    // not possible either, and the top value alone (one chance in four billion) is left out.
    if (Min == std::numeric_limits<std::int32_t>::min()) return GachaBox::Range(Min, Max);
    return GachaBox::Range(Min - 1, Max) + 1;
}

}  // namespace

int GachaBox::Range(int Min, int Max) {
    if (Max <= Min) return Min;
    const int r = RandomRange ? RandomRange(Min, Max) : engine::Random::Range(Min, Max);
    return std::clamp(r, Min, Max - 1);  // a stand-in draw never leaves the range either
}

void GachaBox::InitBoxWithData(const BoxData& Data) {
    UID = Data.BoxUID;
    InnerRewardList.clear();
    std::int64_t total = 0;
    for (const GachaItem& entry : Data.RewardsList) {
        // Saturating: authored weights that add past 32 bits must not wrap into negatives.
        total = Clamp32(total + entry.Weight);
        InnerRewardList.emplace_back(entry.Item, static_cast<std::int32_t>(total));
    }
    TotalWeight = static_cast<std::int32_t>(total);
}

std::vector<Item> GachaBox::OpenBox(int Amount) const {
    std::vector<Item> rewards;
    for (int i = 0; i < Amount; ++i)
        if (auto reward = GenerateReward()) rewards.push_back(std::move(*reward));
    return rewards;
}

std::optional<Item> GachaBox::GenerateReward() const {
    if (InnerRewardList.empty()) {
        engine::Debug::LogError("Rewards are null!");
        return std::nullopt;
    }
    // No weight to draw against: an authored entry as it stands, never an empty range.
    if (TotalWeight > 0) {
        const int r = Range(0, TotalWeight);
        for (const GachaItem& entry : InnerRewardList)
            if (entry.Weight > r)
                return Item(entry.Item.Type, entry.Item.UID, DrawAmount(entry.Item.Amount, entry.Item.MaxAmount), 0);
    }
    engine::Debug::LogError("Couldn't generate reward by weight!");
    return InnerRewardList[static_cast<std::size_t>(Range(0, CountOf(InnerRewardList)))].Item;
}

std::optional<std::vector<Item>> GachaBox::GetPossibleRewards() const {
    if (InnerRewardList.empty()) return std::nullopt;
    std::vector<Item> possible;
    for (const GachaItem& entry : InnerRewardList) {
        const auto same = std::find_if(possible.begin(), possible.end(), [&](const Item& seen) {
            return seen.Type == entry.Item.Type && seen.UID == entry.Item.UID;
        });
        if (same == possible.end()) {
            possible.push_back(entry.Item);
            continue;
        }
        same->Amount = std::min(same->Amount, entry.Item.Amount);
        same->MaxAmount = std::max(same->MaxAmount, entry.Item.MaxAmount);
    }
    return possible;
}

}  // namespace ZarnPlugin
