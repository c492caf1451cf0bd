#pragma once
// ATaskImplementation: the counter behind one task; a game derives one per kind of task and
// subscribes it to its own events. TaskImplementationFactory builds the counter for a task.

#include <cstdint>
#include <memory>

#include "engine/event.h"
#include "framework/tasks/f_task.h"

namespace ZarnPlugin {

class ATaskMaster;

class ATaskImplementation {
public:
    using OnTaskProgressChange = engine::Event<const FTask& /*CurrentProgress*/>;

    virtual ~ATaskImplementation() = default;

    std::shared_ptr<FTask> CurrentTaskState;  // the very task of the day's list
    ATaskMaster* MyMaster = nullptr;          // the master owns its counters
    OnTaskProgressChange EventOnTaskProgressChange;

    virtual void BeginPlay(ATaskMaster* Master);
    virtual void EndPlay();

protected:
    // Counts only while the task is NEW, IDLE or COMPLETE.
    virtual void UpdateProgress(std::int32_t Delta);
    virtual void ToggleSubscrptionToEvents(bool /*bSubscribe*/) {}
};

class TaskImplementationFactory {
public:
    virtual ~TaskImplementationFactory() = default;
    // None in the base: a game supplies its counters.
    virtual std::unique_ptr<ATaskImplementation> GetImplementation(const std::shared_ptr<FTask>& /*InitialState*/) {
        return nullptr;
    }
};

}  // namespace ZarnPlugin
