#pragma once
// ProgressConfigSO: the levels of a progress track, in increasing order of the total they need.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/items/item.h"
#include "framework/json/json_fields.h"
#include "framework/progress/a_progress.h"

namespace ZarnPlugin {

struct ProgressConfigSO {
    // The upper end of the interval of the top level, which has no next level.
    static constexpr std::int32_t NoNextRequired = 999999999;

    std::string Key;  // prefix of the save keys; empty: not saved
    std::optional<Item> ProgressItem;
    std::vector<AProgress::Level> Levels;

    // The index of the last level the total reaches (-1 for none), with its Required (0 for
    // none) and the Required of the next level (NoNextRequired at the top).
    std::int32_t GetLevel(std::int32_t CurrentProgress, std::int32_t& CurrentRequired, std::int32_t& NextRequired) const;
    // The Required of the level and of the next one; the top level ends at NoNextRequired.
    [[nodiscard]] std::optional<std::pair<std::int32_t, std::int32_t>> GetExpValesForLevel(std::int32_t Level) const;
    [[nodiscard]] std::optional<Item> GetReward(std::int32_t LevelIndex) const;
};

ZARN_FIELDS(ProgressConfigSO, Key, ProgressItem, Levels)

}  // namespace ZarnPlugin
