#pragma once
// SlotMachineConfigSO: the slot machine's authored outcomes and the icons its reels show.
// SpinResultData is one outcome: its weight (a probability once in the machine's table), what
// it grants and the icons the three reels stop on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace Tolvar {

struct SpinResultData {
    float Weight = 0;
    std::vector<ZarnPlugin::Item> Reward;
    bool bOrderMatters = false;
    std::vector<std::string> Combination;  // one icon id per reel

    // "Combination: {0},  Rewards: {1}"
    [[nodiscard]] std::string ToString() const;
};

ZARN_FIELDS(SpinResultData, Weight, Reward, bOrderMatters, Combination)

struct SlotMachineConfigSO {
    std::int32_t AdSpins = 5;
    std::int32_t SecDelayBetweenAdSpins = 7200;
    std::vector<std::shared_ptr<SpinResultData>> Weights;  // a null entry counts for nothing
    std::vector<std::string> SlotIcons;
};

ZARN_FIELDS(SlotMachineConfigSO, AdSpins, SecDelayBetweenAdSpins, Weights, SlotIcons)

}  // namespace Tolvar
