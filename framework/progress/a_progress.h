#pragma once
// AProgress: a growing total (experience, task points) turned into levels with a reward each,
// as a ProgressConfigSO lays them out. The total, the level and the highest claimed reward are
// kept as three scrambled integer records under the configuration's key.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"

namespace ZarnPlugin {

struct ProgressConfigSO;

class AProgress {
public:
    struct Level {
        std::int32_t Required = 0;  // total needed to reach the level
        std::optional<Item> Reward;
    };
    using Rewards = std::optional<std::vector<Item>>;
    using OnProgressChange = engine::Event<const Item& /*CurrentInterval*/, std::int32_t /*CurrentAmount*/,
                                           std::int32_t /*CurrentLevel*/, std::int32_t /*DeltaLevel*/,
                                           const Rewards& /*Reward*/>;

    OnProgressChange EventOnProgressChange;
    // Type and id of the counted item; Amount and MaxAmount the Required of this and the next level.
    Item CurrentInterval;
    std::int32_t CurrentAmount = 0;
    std::int32_t CurrentLevel = -1;
    std::int32_t ClaimedReward = -1;
    std::shared_ptr<const ProgressConfigSO> Config;

    void Init(std::int32_t Amount);
    // The number of levels the report rose by; a rise pays the levels reached.
    std::int32_t ReportProgress(std::int32_t DeltaProgress);
    void ClaimReward(std::int32_t RewardIndex);
    [[nodiscard]] std::optional<Item> GetReward(std::int32_t LevelIndex) const;
    // The rewards from the first unclaimed level to the current one; none when all are claimed.
    [[nodiscard]] Rewards GetUnclaimedRewards() const;
    void SetLevel(std::int32_t NewLevel);
    void Save() const;
    void Load();

private:
    // The rewards of the levels after `from` up to `to`, absent ones skipped.
    [[nodiscard]] std::vector<Item> RewardsBetween(std::int32_t from, std::int32_t to) const;
    [[nodiscard]] bool HasSaveKeys() const;

    std::string KeyProgress;
    std::string KeyLevel;
    std::string KeyClaimedRewardIndex;
};

ZARN_FIELDS(AProgress::Level, Required, Reward)

}  // namespace ZarnPlugin
