/*
 * Turns task templates into concrete tasks with a fixed target and reward. OnLoad indexes the
 * templates by UID and gathers the enabled ones; it must run before look-ups or random draws can
 * find anything. Both list builders then pick a template for each place and end in
 * GenerateNewFromProto, which draws the numbers and scales them by difficulty. The templates
 * themselves are left unchanged.
 */
#include "framework/tasks/task_config_so.h"

#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/random.h"

namespace ZarnPlugin {

namespace {
// scale x a draw, rounded ties to even, never below 1.
std::int32_t Scaled(float scale, std::int32_t draw) {
    // NaN and oversized products are caught before the cast, which would be undefined for them.
    // The int32 maximum becomes 2147483648 as a float, hence the >= below.
    const float product = scale * static_cast<float>(draw);
    if (std::isnan(product) || product < 1.f) return 1;
    if (product >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    // With the default rounding mode, 0.5 x 5 = 2.5 gives 2 and 1.5 x 5 = 7.5 gives 8.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::nearbyint(product)));
}
}  // namespace

void TaskConfigSO::OnLoad() {
    DataTable.clear();
    AvailableTasks.clear();
    if (AllTasks.empty()) engine::Debug::LogError("Tasks config is empty!");
    for (std::size_t i = 0; i < AllTasks.size(); ++i) {
        // The first template with a UID keeps the look-up entry; a later duplicate is only logged.
        if (!DataTable.emplace(AllTasks[i].UID, i).second) engine::Debug::LogError("Duplicated Tasks! " + AllTasks[i].UID);
        // Disabled templates are left out of random draws but can still be fetched by UID.
        if (AllTasks[i].State != FTask::EState::DISABLED) AvailableTasks.push_back(i);
    }
}

const FTask* TaskConfigSO::Get(const std::string& UID) const {
    const auto found = DataTable.find(UID);
    return found == DataTable.end() ? nullptr : &AllTasks[found->second];
}

const FTask* TaskConfigSO::RandomAvailable() const {
    if (AvailableTasks.empty()) return nullptr;
    // The size is passed as the upper bound, so this relies on the integer Range leaving that end
    // out.
    return &AllTasks[AvailableTasks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(AvailableTasks.size())))]];
}

std::shared_ptr<FTask> TaskConfigSO::GenerateNewFromProto(const FTask* Prototype, FTask::EDifficulty Dificulty,
                                                          std::int32_t Index) const {
    if (!Prototype) {
        engine::Debug::LogError("Unable to generate task!");
        return nullptr;
    }
    const auto at = static_cast<std::size_t>(Dificulty);
    // A difficulty beyond the table takes a default vector instead of reading past the end.
    const engine::Vector2 scale = at < DifficultyMultipliers.size() ? DifficultyMultipliers[at] : engine::Vector2{};
    const Item progress = Prototype->Progress.value_or(Item{});
    const Item reward = Prototype->Reward.value_or(Item{});
    // For example, a draw of 12 from the template's range with a scale of 1.5 gives a target of
    // 18.
    const std::int32_t target = Scaled(scale.x, engine::Random::Range(progress.Amount, progress.MaxAmount));
    const std::int32_t points = Scaled(scale.y, engine::Random::Range(reward.Amount, reward.MaxAmount));

    auto task = std::make_shared<FTask>(Prototype);
    // The template's ranges are replaced here: progress starts at 0 of the target, and the reward
    // holds the same points in both amounts.
    task->Progress = Item(progress.Type, progress.UID, 0, target);
    task->Reward = Item(reward.Type, reward.UID, points, points);
    task->State = FTask::EState::NEW;
    task->Difficulty = Dificulty;
    task->Index = Index;
    return task;
}

std::shared_ptr<FTask> TaskConfigSO::GenerateByDifficulty(const std::string& UID, FTask::EDifficulty Difficulty,
                                                          std::int32_t Index) const {
    return GenerateNewFromProto(Get(UID), Difficulty, Index);
}

std::shared_ptr<FTask> TaskConfigSO::GenerateByDifficulty(FTask::EDifficulty Difficulty, std::int32_t Index) const {
    return GenerateNewFromProto(RandomAvailable(), Difficulty, Index);
}

std::vector<std::shared_ptr<FTask>> TaskConfigSO::GenerateForNewUser() const {
    std::vector<std::shared_ptr<FTask>> tasks;
    std::int32_t index = 0;
    for (const std::string& uid : FirstTasksPack) {
        const FTask* proto = Get(uid);
        // An unknown UID falls back to a random enabled template, so the entry is skipped only
        // when there is none.
        if (!proto) proto = RandomAvailable();
        if (proto) tasks.push_back(GenerateNewFromProto(proto, FTask::EDifficulty::EASY, index));
        ++index;  // a skipped entry keeps its place
    }
    return tasks;
}

std::vector<std::shared_ptr<FTask>> TaskConfigSO::GenerateNewTasks() const {
    std::vector<std::shared_ptr<FTask>> tasks;
    if (TasksDifficultiesBlueprint.empty()) {
        engine::Debug::LogError("Unable to generate new tasks!");
        return tasks;
    }
    std::int32_t index = 0;
    for (FTask::EDifficulty difficulty : TasksDifficultiesBlueprint) {
        // Each draw is independent, so one template can appear twice in a day's list.
        if (auto task = GenerateByDifficulty(difficulty, index)) tasks.push_back(std::move(task));
        ++index;
    }
    return tasks;
}

}  // namespace ZarnPlugin
