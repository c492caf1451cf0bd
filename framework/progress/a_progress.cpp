/*
 * Keeps a running total and derives a level from it through Config, which also supplies the
 * interval bounds and rewards. Config has to be assigned before Init, since Init builds the save
 * keys from it and Save and Load return at once without them. ReportProgress then moves the total
 * and announces the result, while ClaimReward moves a separate mark that GetUnclaimedRewards
 * compares with the level.
 */
#include "framework/progress/a_progress.h"

#include "engine/log.h"
#include "framework/persistence/persistence.h"
#include "framework/progress/progress_config_so.h"

namespace ZarnPlugin {

// ClaimedReward is left alone, so a caller that starts over resets it itself, as
// ATaskMaster::RestartRoad does.
void AProgress::Init(std::int32_t Amount) {
    CurrentInterval = Config && Config->ProgressItem ? *Config->ProgressItem : Item{};
    std::int32_t current = 0;
    std::int32_t next = ProgressConfigSO::NoNextRequired;
    CurrentLevel = Config ? Config->GetLevel(Amount, current, next) : -1;
    CurrentInterval.Amount = current;
    CurrentInterval.MaxAmount = next;
    CurrentAmount = Amount;
    if (Config && !Config->Key.empty()) {
        KeyProgress = Config->Key + "_Progress";
        KeyLevel = Config->Key + "_Level";
        KeyClaimedRewardIndex = Config->Key + "_RwdIndex";
    }
}

std::int32_t AProgress::ReportProgress(std::int32_t DeltaProgress) {
    CurrentAmount = SaturatingAdd(CurrentAmount, DeltaProgress);
    std::int32_t current = 0;
    std::int32_t next = ProgressConfigSO::NoNextRequired;
    const std::int32_t level = Config ? Config->GetLevel(CurrentAmount, current, next) : CurrentLevel;
    const std::int32_t DeltaLevel = level - CurrentLevel;
    Rewards rewards;
    // With levels at 0, 10 and 30, going from 5 to 35 lifts level 0 to 2 and collects the rewards
    // of levels 1 and 2. The old CurrentLevel is the lower bound, so it is overwritten after
    // RewardsBetween.
    if (DeltaLevel > 0) {
        CurrentInterval.Amount = current;
        CurrentInterval.MaxAmount = next;
        rewards = RewardsBetween(CurrentLevel, level);
        CurrentLevel = level;
    }
    // Raised even without a level change, with rewards then empty, so listeners can follow the
    // total too.
    EventOnProgressChange.Raise(CurrentInterval, CurrentAmount, CurrentLevel, DeltaLevel, rewards);
    return DeltaLevel;
}

void AProgress::ClaimReward(std::int32_t RewardIndex) {
    // A high-water mark: claiming 3 after 1 also counts 2 as claimed, and a lower index changes
    // nothing.
    if (RewardIndex > ClaimedReward) ClaimedReward = RewardIndex;
}

std::optional<Item> AProgress::GetReward(std::int32_t LevelIndex) const {
    return Config ? Config->GetReward(LevelIndex) : std::nullopt;
}

AProgress::Rewards AProgress::GetUnclaimedRewards() const {
    if (ClaimedReward >= CurrentLevel) return std::nullopt;
    // Claimed 0 at level 2 gives levels 1 and 2; the initial -1 makes level 0 the first.
    return RewardsBetween(ClaimedReward, CurrentLevel);
}

std::vector<Item> AProgress::RewardsBetween(std::int32_t from, std::int32_t to) const {
    std::vector<Item> rewards;
    for (std::int32_t level = from + 1; level <= to; ++level) {
        if (std::optional<Item> reward = GetReward(level)) rewards.push_back(*reward);
    }
    return rewards;
}

void AProgress::SetLevel(std::int32_t NewLevel) {
    CurrentLevel = NewLevel;
    const auto interval = Config ? Config->GetExpValesForLevel(NewLevel) : std::nullopt;
    if (!interval) {
        engine::Debug::LogError("Something went wrong here!");
        return;
    }
    CurrentInterval.Amount = interval->first;
    CurrentInterval.MaxAmount = interval->second;
}

bool AProgress::HasSaveKeys() const {
    if (!KeyProgress.empty() && !KeyLevel.empty()) return true;
    engine::Debug::LogError("Empty save keys! Check progress config!");
    return false;
}

void AProgress::Save() const {
    if (!HasSaveKeys()) return;
    Persistence::SaveEncrypted(KeyProgress, CurrentAmount);
    Persistence::SaveEncrypted(KeyLevel, CurrentLevel);
    Persistence::SaveEncrypted(KeyClaimedRewardIndex, ClaimedReward);
}

void AProgress::Load() {
    if (!HasSaveKeys()) return;
    // The defaults describe a first run: total 0, level 0, nothing claimed. The level is read
    // back, not recomputed from the total.
    CurrentAmount = Persistence::GetEncrypted<std::int32_t>(KeyProgress, 0);
    CurrentLevel = Persistence::GetEncrypted<std::int32_t>(KeyLevel, 0);
    ClaimedReward = Persistence::GetEncrypted<std::int32_t>(KeyClaimedRewardIndex, -1);
    const auto interval = Config ? Config->GetExpValesForLevel(CurrentLevel) : std::nullopt;
    if (!interval) {
        engine::Debug::LogError("Unable to initialize AProgress from save data!  Amount: " + std::to_string(CurrentAmount) +
                                "  Level: " + std::to_string(CurrentLevel) +
                                "  ClaimedReward: " + std::to_string(ClaimedReward));
        return;
    }
    CurrentInterval.Amount = interval->first;
    CurrentInterval.MaxAmount = interval->second;
}

}  // namespace ZarnPlugin
