/*
 * Turns boost items into timed coefficients on the game mode. AddBoost queues an item, and
 * TickRoutine activates the queue, counts the running boosts down and expires the spent ones;
 * activation and expiry each push a coefficient and raise the update event. Save stamps the
 * entries with UTC time, from which LoadBoosts works out how long the game was away.
 */
#include "game/progression/boost_controller.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "framework/persistence/persistence.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"

namespace Tolvar {

using ZarnPlugin::Item;

namespace {

void PushCoef(const std::string& UID, float Value) {
    if (GameMode::Exist()) GameMode::I().UpdateCoef(UID, Value);
}

}  // namespace

void BoostController::AddBoost(const Item& BoostItem) {
    if (BoostItem.Type != Constants::ResUIDs::BOOST) return;
    ToAdd.push_back(BoostItem);
}

void BoostController::ActivateBoost(const Item& BoostItem) {
    if (!ActiveBoosts) ActiveBoosts = std::make_shared<AllBoostsSO::BoostList>();
    if (BoostItem.Type != Constants::ResUIDs::BOOST) {
        engine::Debug::LogError(fmt::format("Unable to activate boost! {0}", BoostItem.ToString()), this);
        return;
    }
    const AllBoostsSO* config = Configs::Exist() ? Configs::I().BoostsConfig.get() : nullptr;
    const BoostInfo* record = config ? config->Get(BoostItem.UID) : nullptr;
    if (!record) return;
    ActiveBoosts->Add(record);
    PushCoef(record->UID, record->Coef);
    // Listeners get the running entry and not the authored record, so they see the real time left.
    // A repeat that only extends the time raises the event with true as well.
    OnBoostUpdateEvent.Raise(ActiveBoosts->Get(record->UID), true);
}

void BoostController::TickRoutine() {
    WithTickingCoroutine::TickRoutine();
    if (!ActiveBoosts) return;
    // Activations may reach code that queues more; those wait for the next tick.
    const std::vector<Item> queued = std::move(ToAdd);
    ToAdd.clear();
    for (const Item& item : queued) ActivateBoost(item);
    if (!ActiveBoosts->Data) return;
    // Read after the activations: an earlier reading would lie before a new entry's stamp, and the
    // subtraction would add time to it.
    const float now = engine::Time::realtimeSinceStartup();
    for (const auto& entry : *ActiveBoosts->Data) {
        if (!entry) continue;
        // An entry stamped at 100 with 0.3 s left stands at -0.2 when now is 100.5 and expires;
        // one at exactly 0 stays until a later tick.
        entry->RemainedTime -= now - entry->LastTickTime;
        if (entry->RemainedTime < 0) ToRemove.push_back(entry);
        entry->LastTickTime = now;
    }
    // Expiry waits until the loop is over, because BoostExpired erases from the very vector the
    // loop walks.
    const std::vector<std::shared_ptr<BoostInfo>> expired = std::move(ToRemove);
    ToRemove.clear();
    for (const auto& entry : expired) BoostExpired(entry);
}

void BoostController::BoostExpired(const std::shared_ptr<BoostInfo>& BI) {
    if (!BI || !ActiveBoosts) return;
    if (!ActiveBoosts->Remove(BI.get())) {
        engine::Debug::LogError("Uanble to remove boost! Not found in aactive boosts! " + BI->UID, this);
        return;
    }
    // A factor of 1 cancels the boost. The entry has left the list by now, so listeners to the
    // event find it gone.
    PushCoef(BI->UID, 1.0f);
    OnBoostUpdateEvent.Raise(BI, false);
}

void BoostController::LoadBoosts() {
    auto loaded = ZarnPlugin::Persistence::GetEncrypted<std::shared_ptr<AllBoostsSO::BoostList>>(
        Constants::SaveKeys::ActiveBoosts);
    if (!loaded || !loaded->Data) return;
    // Stored entries pass the rule the authored ones do: what the configuration accepts survives a
    // save, and an edited or damaged entry that would poison the profits does not.
    std::erase_if(*loaded->Data, [](const auto& entry) { return !entry || entry->UID.empty() || !entry->IsSound(); });
    // The filter above also removed null entries, which lets the loop below use each entry
    // unchecked.
    ActiveBoosts = std::move(loaded);
    const engine::DateTime now = engine::Clock::Current().UtcNow();
    const float realNow = engine::Time::realtimeSinceStartup();
    for (const auto& entry : *ActiveBoosts->Data) {
        // Ran out while the game was closed: the first tick, right after, expires it.
        entry->RemainedTime -= static_cast<float>(now.SecondsSince(entry->SaveTime));
        // The stored stamp belongs to the previous run's start-up clock and means nothing on this
        // one.
        entry->LastTickTime = realNow;
        PushCoef(entry->UID, entry->Coef);
    }
}

void BoostController::Save() {
    if (!ActiveBoosts || !ActiveBoosts->Data || ActiveBoosts->Data->empty()) return;
    const engine::DateTime now = engine::Clock::Current().UtcNow();
    for (const auto& entry : *ActiveBoosts->Data)
        if (entry) entry->SaveTime = now;
    ZarnPlugin::Persistence::SaveEncrypted(Constants::SaveKeys::ActiveBoosts, ActiveBoosts);
}

void BoostController::BeginPlay() {
    // Loading comes before the ticking starts, so the first tick already finds the stored boosts
    // with fresh stamps.
    LoadBoosts();
    ToggleTickCoroutine(true);
}

void BoostController::EndPlay() { ToggleTickCoroutine(false); }

}  // namespace Tolvar
