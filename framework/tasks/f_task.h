#pragma once
// FTask: one daily task (also the template it is made from). FUserTasks: the day's list, saved
// scrambled with the moment it was made; it expires at midnight UTC.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "framework/items/item.h"
#include "framework/json/json_fields.h"
#include "framework/progress/a_progress.h"

namespace ZarnPlugin {

struct FTask {
    enum class EState : std::int32_t { DISABLED = 0, NEW = 1, IDLE = 2, COMPLETE = 3, REWARD_CLAIMED = 4 };
    enum class EDifficulty : std::int32_t { EASY = 0, MEDIUM = 1, HARD = 2, VERY_HARD = 3 };

    std::int32_t Index = 0;
    std::string UID;
    std::string ImplUID;
    EState State = EState::DISABLED;
    EDifficulty Difficulty = EDifficulty::EASY;
    // Amount is the progress, MaxAmount the target; in a template, the range the target is drawn from.
    std::optional<Item> Progress;
    // Amount is the reward points; in a template, the range they are drawn from.
    std::optional<Item> Reward;

    FTask() = default;
    // A copy whose Progress and Reward are always present (empty when the other has none).
    explicit FTask(const FTask* Other);

    [[nodiscard]] bool Valid() const { return !UID.empty() && Progress.has_value(); }
    // "Task {Index} {UID} ({State})"
    [[nodiscard]] std::string ToString() const;
};

[[nodiscard]] std::string_view StateName(FTask::EState State);

struct FUserTasks {
    std::vector<std::shared_ptr<FTask>> Data;
    engine::DateTime Created = engine::DateTime::MinValue();  // UTC
    std::shared_ptr<AProgress> RewardRoad;                      // not saved

    [[nodiscard]] std::shared_ptr<FTask> Get(std::int32_t Index) const;
    bool ReplaceTask(std::int32_t Index, std::shared_ptr<FTask> NewTask);
    // False once the UTC day of Created is over, or for an empty or damaged list.
    [[nodiscard]] bool Valid() const;
};

ZARN_FIELDS(FTask, Index, UID, ImplUID, State, Difficulty, Progress, Reward)
ZARN_FIELDS(FUserTasks, Data, Created)

}  // namespace ZarnPlugin
