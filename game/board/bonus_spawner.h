#pragma once
// BonusSpawner: from the configured level on, a free unit egg every UnitTimespan seconds and
// gift pickups every GiftTimespan seconds, up to GiftsLimit gifts on the board. The last spawn
// of each kind is stored, so time away from the game counts; gifts come only when a level
// starts or the game regains focus. It also draws what a collected gift holds.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/object.h"
#include "engine/time/date_time.h"
#include "framework/core/with_ticking_coroutine.h"
#include "framework/gacha/gacha.h"
#include "framework/items/item.h"
#include "game/core/game_mode_parts.h"

namespace ZarnPlugin {
struct BigNum;
}

namespace engine {
class GameObject;
}

namespace Tolvar {

class Pickup;

class BonusSpawner final : public ZarnPlugin::WithTickingCoroutine, public IBonusSpawner {
public:
    static constexpr const char* Key_Unit = "PrevUnitSpawnDT";
    static constexpr const char* Key_Gift = "PrevGiftSpawnDT";
    static constexpr const char* GiftBoxUID = "DEFAULT";

    engine::DateTime Unit_PrevSpawnDateTime;  // start of the current free-unit period; MinValue: none
    float SpawnUnitTimespan = 1800;
    engine::Ref<ZarnPlugin::Gacha> GiftContent;  // authored: the gift kinds' draw
    engine::DateTime Gift_PrevSpawnDateTime;  // the last gift spawn; MinValue: none
    float SpawnGiftTimespan = 900;
    float RemainedTimeTillNextUnit = 0;
    float LastTickTime = 0;  // real time since start-up at the previous tick

    // The gift pickup on an object, or null. Unset: a pickup the pool handed out under
    // "GiftPickup".
    std::function<Pickup*(engine::GameObject& GO)> GiftPickupOf;

    void BeginPlay() override;
    void EndPlay() override;
    bool IsBonusesEnabled();
    void InitForUnits();
    void OfflineUnitCalculations(float& RemainedTime, std::int32_t& SpawnAmount) const;
    void TickRoutine() override;
    void GiftCalculations() override;
    [[nodiscard]] std::int32_t GetSpawnGiftsAmount() const;
    [[nodiscard]] std::int32_t GetGiftsAmountOnTheMap() const;
    void SpawnGiftPickup(std::int32_t Amount);
    void GetGift(std::optional<ZarnPlugin::Item>& OutItem, std::optional<ZarnPlugin::BigNum>& OutBN) override;
    // Seconds until every free place on the board holds a free unit; 0 when none is free.
    [[nodiscard]] double GetFreeunitPickupRemainedTime() const override;
    void SpawnUnitPickup(std::int32_t Amount);
    void OnLevelComplete() override;

private:
    // Whole periods since the stored moment, beside what OfflineUnitCalculations gives.
    void OfflineUnitCalculations(float& RemainedTime, std::int32_t& SpawnAmount, std::int64_t& Periods) const;
    [[nodiscard]] Pickup* AsGiftPickup(engine::GameObject& GO) const;
};

}  // namespace Tolvar
