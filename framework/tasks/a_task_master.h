#pragma once
// ATaskMaster: the day's tasks. It loads the saved list or makes a new one (a new player's
// first pack, or a fresh list each UTC day), gives every open task its counter, pays completed
// tasks into the reward road, and saves the list under "TaskMasterSaveKey".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/a_manager.h"
#include "framework/tasks/a_task_implementation.h"
#include "framework/tasks/f_task.h"
#include "framework/tasks/task_config_so.h"

namespace ZarnPlugin {

class ATaskMaster : public AManager<ATaskMaster> {
public:
    std::shared_ptr<TaskConfigSO> AllTasks;
    std::vector<std::unique_ptr<ATaskImplementation>> ActiveTasks;
    std::shared_ptr<FUserTasks> SaveData;
    ATaskImplementation::OnTaskProgressChange EventTaskProgress;

    [[nodiscard]] virtual std::string SaveKey() const { return "TaskMasterSaveKey"; }
    virtual void BeginPlay(std::shared_ptr<TaskImplementationFactory> FactoryToSet);
    // The new task in that place, or null.
    virtual std::shared_ptr<FTask> ReplaceTask(std::int32_t Index);
    // The reward of a completed task, or nothing.
    virtual std::optional<Item> ClaimReward(std::int32_t TaskIndex);
    virtual void Save();
    // True when this claim finished the road and a new one began.
    bool ClaimRewardRoad(std::int32_t Index);

    [[nodiscard]] static std::shared_ptr<FUserTasks> Load(const std::string& SaveKey);

    void OnDestroy() override;

protected:
    std::shared_ptr<TaskImplementationFactory> Factory;

private:
    void StartCounter(const std::shared_ptr<FTask>& Task);
    void Task_EventOnTaskProgressChange(const FTask& Task) { EventTaskProgress.Raise(Task); }
    void RestartRoad();
    [[nodiscard]] bool RoadAtItsEnd() const;
};

}  // namespace ZarnPlugin
