/*
 * Runs a saved set of tasks and the reward road that their rewards feed. BeginPlay comes first,
 * because it fills the SaveData the other operations work on: it restores or generates the tasks,
 * rebuilds the road and asks for a counter for each unfinished task. Counters normally change the
 * same FTask objects that SaveData holds, so Save has no progress to collect from them.
 * ClaimReward turns a completed task into road points, and ClaimRewardRoad marks road levels until
 * claiming the last one starts the road anew.
 */
#include "framework/tasks/a_task_master.h"

#include <algorithm>

#include "engine/time/clock.h"
#include "framework/persistence/persistence.h"

namespace ZarnPlugin {

std::shared_ptr<FUserTasks> ATaskMaster::Load(const std::string& SaveKey) {
    return Persistence::GetEncrypted<std::shared_ptr<FUserTasks>>(SaveKey, nullptr);
}

void ATaskMaster::BeginPlay(std::shared_ptr<TaskImplementationFactory> FactoryToSet) {
    Factory = std::move(FactoryToSet);
    SaveData = Load(SaveKey());
    if (AllTasks && (!SaveData || !SaveData->Valid())) {
        auto fresh = std::make_shared<FUserTasks>();
        // A save that exists but is no longer valid marks a returning player, who gets
        // GenerateNewTasks; no save at all means a new one.
        fresh->Data = SaveData ? AllTasks->GenerateNewTasks() : AllTasks->GenerateForNewUser();
        fresh->Created = engine::Clock::Current().UtcNow();
        SaveData = std::move(fresh);
    }

    if (!SaveData) {
        engine::Debug::LogError("Unablt to init Reward Road for tasks!");
    } else {
        SaveData->RewardRoad = std::make_shared<AProgress>();
        SaveData->RewardRoad->Config = AllTasks ? AllTasks->RewardRoadConfig : nullptr;
        // Init has to precede Load: it builds the save keys and sets the counted item, and its
        // zero values are then replaced by the saved ones.
        SaveData->RewardRoad->Init(0);
        SaveData->RewardRoad->Load();
        if (RoadAtItsEnd()) RestartRoad();
    }

    ActiveTasks.clear();
    if (!SaveData) return;
    for (const auto& task : SaveData->Data) {
        if (task && (task->State == FTask::EState::NEW || task->State == FTask::EState::IDLE)) StartCounter(task);
    }
}

void ATaskMaster::StartCounter(const std::shared_ptr<FTask>& Task) {
    if (!Factory) return;
    std::unique_ptr<ATaskImplementation> counter = Factory->GetImplementation(Task);
    if (!counter) return;
    // ReplaceTask finds a counter by this pointer, and UpdateProgress does nothing without it.
    if (!counter->CurrentTaskState) counter->CurrentTaskState = Task;
    counter->EventOnTaskProgressChange.Add<&ATaskMaster::Task_EventOnTaskProgressChange>(this);
    // Stored before it begins, with the listener already attached, so progress reported during
    // BeginPlay reaches the master.
    ATaskImplementation& started = *ActiveTasks.emplace_back(std::move(counter));
    started.BeginPlay(this);
}

std::shared_ptr<FTask> ATaskMaster::ReplaceTask(std::int32_t Index) {
    if (!SaveData) return nullptr;
    const std::shared_ptr<FTask> old = SaveData->Get(Index);
    if (!old) return nullptr;

    // A task that was already COMPLETE at BeginPlay has no counter; that is logged and the
    // replacement goes on.
    const auto counter = std::find_if(ActiveTasks.begin(), ActiveTasks.end(),
                                      [&](const auto& c) { return c->CurrentTaskState == old; });
    if (counter == ActiveTasks.end()) {
        engine::Debug::LogError("Unable to remove task implementatino for: " + old->ToString());
    } else {
        (*counter)->EndPlay();
        ActiveTasks.erase(counter);
    }

    std::shared_ptr<FTask> fresh = AllTasks ? AllTasks->GenerateByDifficulty(old->Difficulty, Index) : nullptr;
    if (!fresh || !SaveData->ReplaceTask(Index, fresh)) {
        engine::Debug::LogError("Uanble to replace task! " + old->ToString());
        return nullptr;
    }
    StartCounter(fresh);
    Save();
    return fresh;
}

std::optional<Item> ATaskMaster::ClaimReward(std::int32_t TaskIndex) {
    const std::shared_ptr<FTask> task = SaveData ? SaveData->Get(TaskIndex) : nullptr;
    if (!task) {
        engine::Debug::LogError("Unable to claim reward on task Index: " + std::to_string(TaskIndex));
        return std::nullopt;
    }
    if (task->State != FTask::EState::COMPLETE) {
        engine::Debug::LogError("Unable to get reward! Wrong state: " + std::string(StateName(task->State)));
        return std::nullopt;
    }
    // Changed before the road is paid, so a second claim fails the state check above.
    task->State = FTask::EState::REWARD_CLAIMED;
    if (SaveData->RewardRoad && task->Reward) SaveData->RewardRoad->ReportProgress(task->Reward->Amount);
    Save();
    return task->Reward;
}

bool ATaskMaster::RoadAtItsEnd() const {
    const AProgress& road = *SaveData->RewardRoad;
    // With five levels the road ends once index 4 is claimed. Callers make sure that SaveData and
    // RewardRoad exist.
    return road.Config && road.ClaimedReward == static_cast<std::int32_t>(road.Config->Levels.size()) - 1;
}

void ATaskMaster::RestartRoad() {
    SaveData->RewardRoad->Init(0);
    // Init resets the total and level but not the claimed mark; left at the last index, the road
    // would count as ended again.
    SaveData->RewardRoad->ClaimedReward = -1;
}

bool ATaskMaster::ClaimRewardRoad(std::int32_t Index) {
    if (!SaveData || !SaveData->RewardRoad) return false;
    SaveData->RewardRoad->ClaimReward(Index);
    if (!RoadAtItsEnd()) return false;
    engine::Debug::LogWarning("Init new reward road!");
    RestartRoad();
    return true;
}

void ATaskMaster::Save() {
    if (!SaveData) return;
    Persistence::SaveEncrypted(SaveKey(), SaveData);
    if (SaveData->RewardRoad) SaveData->RewardRoad->Save();
}

void ATaskMaster::OnDestroy() {
    for (const auto& counter : ActiveTasks) {
        // Detached first, so that nothing EndPlay reports reaches a master being destroyed.
        counter->EventOnTaskProgressChange.Remove<&ATaskMaster::Task_EventOnTaskProgressChange>(this);
        counter->EndPlay();
    }
}

}  // namespace ZarnPlugin
