#pragma once
// TaskConfigSO: the task templates, the reward road, how difficulty scales targets and rewards,
// the difficulties of a new day's list and the first list a new player gets.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "framework/json/json_fields.h"
#include "framework/progress/progress_config_so.h"
#include "framework/tasks/f_task.h"

namespace ZarnPlugin {

struct TaskConfigSO {
    std::vector<FTask> AllTasks;
    std::shared_ptr<ProgressConfigSO> RewardRoadConfig;
    // Indexed by difficulty: x scales the target, y the reward.
    std::vector<engine::Vector2> DifficultyMultipliers;
    std::vector<FTask::EDifficulty> TasksDifficultiesBlueprint;
    std::vector<std::string> FirstTasksPack;

    // Builds the look-up tables; call once after loading.
    void OnLoad();
    [[nodiscard]] const FTask* Get(const std::string& UID) const;
    [[nodiscard]] std::vector<std::shared_ptr<FTask>> GenerateForNewUser() const;
    // Empty (logged) without a blueprint.
    [[nodiscard]] std::vector<std::shared_ptr<FTask>> GenerateNewTasks() const;
    [[nodiscard]] std::shared_ptr<FTask> GenerateByDifficulty(const std::string& UID, FTask::EDifficulty Difficulty,
                                                              std::int32_t Index) const;
    [[nodiscard]] std::shared_ptr<FTask> GenerateByDifficulty(FTask::EDifficulty Difficulty, std::int32_t Index) const;

private:
    [[nodiscard]] std::shared_ptr<FTask> GenerateNewFromProto(const FTask* Prototype, FTask::EDifficulty Dificulty,
                                                              std::int32_t Index) const;
    [[nodiscard]] const FTask* RandomAvailable() const;

    // Indices into AllTasks, so a copied configuration stays whole.
    std::map<std::string, std::size_t> DataTable;
    std::vector<std::size_t> AvailableTasks;
};

ZARN_FIELDS(TaskConfigSO, AllTasks, RewardRoadConfig, DifficultyMultipliers, TasksDifficultiesBlueprint, FirstTasksPack)

}  // namespace ZarnPlugin
