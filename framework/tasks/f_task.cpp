/*
 * Copies tasks, names their states, and finds, swaps and checks the entries of a day's list.
 * Entries are matched by their own Index rather than by their position in Data, so a list with
 * skipped numbers still works.
 */
#include "framework/tasks/f_task.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace ZarnPlugin {

FTask::FTask(const FTask* Other) {
    if (!Other) return;
    *this = *Other;
    if (!Progress) Progress = Item{};
    if (!Reward) Reward = Item{};
}

std::string_view StateName(FTask::EState State) {
    switch (State) {
        case FTask::EState::DISABLED: return "DISABLED";
        case FTask::EState::NEW: return "NEW";
        case FTask::EState::IDLE: return "IDLE";
        case FTask::EState::COMPLETE: return "COMPLETE";
        case FTask::EState::REWARD_CLAIMED: return "REWARD_CLAIMED";
    }
    return "UNKNOWN";
}

std::string FTask::ToString() const {
    return "Task " + std::to_string(Index) + " " + UID + " (" + std::string(StateName(State)) + ")";
}

std::shared_ptr<FTask> FUserTasks::Get(std::int32_t Index) const {
    const auto found = std::find_if(Data.begin(), Data.end(), [&](const auto& t) { return t && t->Index == Index; });
    return found == Data.end() ? nullptr : *found;
}

// The new task is stored as it stands, so it must already carry the same Index for later look-ups
// to find it.
bool FUserTasks::ReplaceTask(std::int32_t Index, std::shared_ptr<FTask> NewTask) {
    const auto found = std::find_if(Data.begin(), Data.end(), [&](const auto& t) { return t && t->Index == Index; });
    if (found == Data.end() || !NewTask) return false;
    *found = std::move(NewTask);
    return true;
}

bool FUserTasks::Valid() const {
    if (Data.empty() || Created == engine::DateTime::MinValue()) return false;
    // Only the dates are compared: a list made at 23:50 UTC is stale ten minutes later.
    if (Created.Date() < engine::Clock::Current().UtcNow().Date()) return false;
    // One null or incomplete entry rejects the whole list.
    return std::all_of(Data.begin(), Data.end(), [](const auto& t) { return t && t->Valid(); });
}

}  // namespace ZarnPlugin
