/*
 * Holds the authored boosts and the rules for the running ones. OnLoaded indexes the sound entries
 * by UID, Get looks them up, and BoostList::Add turns one into a running copy, so counting down
 * never changes the authored entry.
 */
#include "game/progression/all_boosts_so.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/time/time.h"

namespace Tolvar {

namespace {

bool PositiveFinite(float value) { return std::isfinite(value) && value > 0; }

}  // namespace

bool AllBoostsSO::BoostInfo::IsSound() const {
    // A time that is not a number would never run out.
    return PositiveFinite(Coef) && !std::isnan(Duration) && !std::isnan(MaxDuration) && !std::isnan(RemainedTime);
}

void AllBoostsSO::BoostList::Add(const BoostInfo* BI) {
    if (!BI) return;
    if (const std::shared_ptr<BoostInfo> active = Get(BI->UID)) {
        // Only a repeat is capped: a first activation may run longer than the cap.
        const float stacked = active->RemainedTime + BI->Duration;
        // With 50 s left, 30 s added and a cap of 60 the result is 60. An entry already above its
        // cap drops to it: 100 left plus 30 also gives 60. The outer max keeps a negative cap from
        // producing a negative time.
        active->RemainedTime = std::max(0.0f, std::min(stacked, active->MaxDuration));
        return;
    }
    if (!Data) Data.emplace();
    auto copy = std::make_shared<BoostInfo>(*BI);
    // Without this stamp the first countdown step would subtract time from before the activation.
    copy->LastTickTime = engine::Time::realtimeSinceStartup();
    copy->RemainedTime = copy->Duration;
    Data->push_back(std::move(copy));
}

std::shared_ptr<AllBoostsSO::BoostInfo> AllBoostsSO::BoostList::Get(std::string_view uid) const {
    if (uid.empty() || !Data) return nullptr;
    for (const auto& entry : *Data)
        if (entry && entry->UID == uid) return entry;
    return nullptr;
}

bool AllBoostsSO::BoostList::Remove(const BoostInfo* BI) {
    if (!Data || !BI) return false;
    // Compares addresses, so another object with the same UID is not removed.
    const auto found = std::find_if(Data->begin(), Data->end(), [BI](const auto& entry) { return entry.get() == BI; });
    if (found == Data->end()) return false;
    Data->erase(found);
    return true;
}

void AllBoostsSO::OnLoaded() {
    DataTable.reset();
    if (!Data) return;
    DataTable.emplace();
    for (const auto& entry : *Data) {
        if (!entry) continue;
        // Only accepted entries are in the table, so a sound entry may still follow a rejected one
        // with the same UID.
        if (DataTable->contains(entry->UID)) {
            engine::Debug::LogError("Duplicate Boost UID: " + entry->UID);
            continue;
        }
        // A boost must multiply by a positive number; NaN would poison every profit it touches.
        if (!entry->IsSound()) {
            engine::Debug::LogError("Something went wrong here!");
            continue;
        }
        DataTable->emplace(entry->UID, entry);
    }
}

const AllBoostsSO::BoostInfo* AllBoostsSO::Get(std::string_view BoostUID) const {
    if (BoostUID.empty() || !DataTable) return nullptr;
    const auto found = DataTable->find(std::string(BoostUID));
    return found == DataTable->end() ? nullptr : found->second.get();
}

}  // namespace Tolvar
