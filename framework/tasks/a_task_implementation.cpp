/*
 * Binds one task to a stream of reports: a derived counter subscribes on BeginPlay and calls
 * UpdateProgress, and listeners hear of the changed task until EndPlay unsubscribes.
 */
#include "framework/tasks/a_task_implementation.h"

#include "engine/log.h"

namespace ZarnPlugin {

void ATaskImplementation::BeginPlay(ATaskMaster* Master) {
    // Set before subscribing, so a handler that fires at once finds its master.
    MyMaster = Master;
    ToggleSubscrptionToEvents(true);
}

void ATaskImplementation::EndPlay() { ToggleSubscrptionToEvents(false); }

void ATaskImplementation::UpdateProgress(std::int32_t Delta) {
    if (!CurrentTaskState) return;
    FTask& task = *CurrentTaskState;
    using EState = FTask::EState;
    if (task.State != EState::NEW && task.State != EState::IDLE && task.State != EState::COMPLETE) return;
    if (Delta < 0) engine::Debug::LogError("Negative progress? Is it right?");
    if (!task.Progress) return;
    task.Progress->Amount = SaturatingAdd(task.Progress->Amount, Delta);
    // 8 of 10 plus 5 gives 13 and COMPLETE; the amount is not capped at MaxAmount.
    if (task.Progress->Amount >= task.Progress->MaxAmount) task.State = EState::COMPLETE;
    EventOnTaskProgressChange.Raise(task);
}

}  // namespace ZarnPlugin
