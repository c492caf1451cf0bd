/*
 * Answers lookups in the level list: a total becomes an index, and an index becomes its bounds or
 * reward, with nullopt for an index outside the list, such as the -1 of a total below the first
 * level.
 */
#include "framework/progress/progress_config_so.h"

namespace ZarnPlugin {

std::int32_t ProgressConfigSO::GetLevel(std::int32_t CurrentProgress, std::int32_t& CurrentRequired,
                                        std::int32_t& NextRequired) const {
    std::int32_t level = -1;
    CurrentRequired = 0;
    NextRequired = NoNextRequired;
    for (const AProgress::Level& l : Levels) {
        // Stopping at the first unmet level relies on the ascending order. With 0, 10 and 30, a
        // total of 12 passes two levels and stops at the third: level 1, bounds 10 and 30.
        if (CurrentProgress < l.Required) {
            NextRequired = l.Required;
            break;
        }
        ++level;
        CurrentRequired = l.Required;
    }
    return level;
}

std::optional<std::pair<std::int32_t, std::int32_t>> ProgressConfigSO::GetExpValesForLevel(std::int32_t Level) const {
    const auto count = static_cast<std::int32_t>(Levels.size());
    if (Level < 0 || Level >= count) return std::nullopt;
    const std::int32_t next = Level + 1 < count ? Levels[static_cast<std::size_t>(Level) + 1].Required : NoNextRequired;
    return std::pair{Levels[static_cast<std::size_t>(Level)].Required, next};
}

std::optional<Item> ProgressConfigSO::GetReward(std::int32_t LevelIndex) const {
    if (LevelIndex < 0 || LevelIndex >= static_cast<std::int32_t>(Levels.size())) return std::nullopt;
    return Levels[static_cast<std::size_t>(LevelIndex)].Reward;
}

}  // namespace ZarnPlugin
