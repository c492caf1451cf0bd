#pragma once
// GachaBox: one authored box made ready to draw from. Each entry keeps the running total of the
// weights up to it, so a draw below the total picks the first entry whose total lies above it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/gacha/gacha_config_so.h"
#include "framework/items/item.h"

namespace ZarnPlugin {

class GachaBox {
public:
    // Every integer draw of the boxes goes through here: Min included, Max excluded, Min for an
    // empty range. Unset means engine::Random; a test puts its own draw in.
    static inline std::function<int(int Min, int Max)> RandomRange;
    [[nodiscard]] static int Range(int Min, int Max);

    std::string UID;

    void InitBoxWithData(const BoxData& Data);
    // Amount draws; a draw that yields nothing is skipped, so the list may be shorter.
    [[nodiscard]] std::vector<Item> OpenBox(int Amount) const;
    // Nothing for a box without rewards.
    [[nodiscard]] std::optional<Item> GenerateReward() const;
    // Each distinct reward once with its widest amount range; nothing for an empty box.
    [[nodiscard]] std::optional<std::vector<Item>> GetPossibleRewards() const;

private:
    std::int32_t TotalWeight = 0;
    std::vector<GachaItem> InnerRewardList;  // Weight: the running total up to this entry
};

}  // namespace ZarnPlugin
