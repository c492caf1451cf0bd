#pragma once
// BoostController: the level's timed profit multipliers. Boost items are queued and activated
// at the next tick; every tick counts the active boosts down by the real time since their last
// step (so time in the background counts too) and expires those below zero back to 1. The
// active list is saved as "ActiveBoosts" and carried from level to level.

#include <memory>
#include <vector>

#include "engine/event.h"
#include "framework/core/with_ticking_coroutine.h"
#include "framework/items/item.h"
#include "game/core/game_mode_parts.h"
#include "game/progression/all_boosts_so.h"

namespace Tolvar {

class BoostController final : public ZarnPlugin::WithTickingCoroutine, public IBoostController {
public:
    using BoostInfo = AllBoostsSO::BoostInfo;
    // (entry, added): true after an activation, false after an expiry.
    using OnBoostUpdate = engine::Event<const std::shared_ptr<BoostInfo>&, bool>;

    std::shared_ptr<AllBoostsSO::BoostList> ActiveBoosts = std::make_shared<AllBoostsSO::BoostList>();
    std::vector<ZarnPlugin::Item> ToAdd;
    std::vector<std::shared_ptr<BoostInfo>> ToRemove;
    OnBoostUpdate OnBoostUpdateEvent;

    void AddBoost(const ZarnPlugin::Item& BoostItem) override;
    void ActivateBoost(const ZarnPlugin::Item& BoostItem);
    void BoostExpired(const std::shared_ptr<BoostInfo>& BI);
    void LoadBoosts();
    void Save() override;
    [[nodiscard]] bool HasActiveBoosts() const override {
        return ActiveBoosts && ActiveBoosts->Data && !ActiveBoosts->Data->empty();
    }
    void BeginPlay() override;
    void EndPlay() override;

protected:
    void TickRoutine() override;
};

}  // namespace Tolvar
