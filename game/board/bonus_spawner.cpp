/*
 * Turns elapsed time into free units and gifts, working from two stored moments that outlast a
 * session. At start, the time away becomes whole periods, limited by the room on the board; after
 * that a countdown runs for free units alone. BeginPlay must set the periods and the countdown
 * before ticking starts, because TickRoutine simply subtracts real time from what it finds. Gifts
 * have no countdown: GiftCalculations compares their stored moment with the clock when it is
 * called. Completing a level writes zero dates, which the next start takes as a fresh beginning.
 * GetGift stands apart from this timing and only draws contents.
 */
#include "game/board/bonus_spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "framework/core/extension_methods.h"
#include "framework/numbers/big_num.h"
#include "framework/persistence/persistence.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/obstacle_controller.h"
#include "game/board/pickup.h"
#include "game/board/unit_controller.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"

namespace Tolvar {

using engine::DateTime;
using ZarnPlugin::Item;
using ZarnPlugin::Persistence;

namespace {

DateTime NowUtc() { return engine::Clock::Current().UtcNow(); }
// Zero ticks mark that no period is running. InitForUnits and GiftCalculations respond by starting
// one now, so no time away is counted.
DateTime ZeroDate() { return DateTime::MinValue().WithKind(engine::DateTimeKind::Utc); }
bool IsZeroDate(const DateTime& DT) { return DT.Ticks() == 0; }

DateTime StoredTime(const char* Key) {
    return Persistence::GetTimeFromPersistByKey(Key, true).WithKind(engine::DateTimeKind::Utc);
}
void StoreTime(const char* Key, const DateTime& DT) { Persistence::SaveTimeToPersist(Key, DT, true); }

// Null while no game mode exists; callers test for it and then do nothing or use a neutral value.
GameMode* Mode() { return GameMode::Exist() ? &GameMode::I() : nullptr; }

// Falls back to a default-constructed config, so the reference is valid without Configs. The
// fallback is static because callers such as GetGift hold on to the reference.
const BonusesConfigSO& Bonuses() {
    static const BonusesConfigSO defaults;
    if (!Configs::Exist() || !Configs::I().Bonuses) return defaults;
    return *Configs::I().Bonuses;
}

// A period of 0 or less would divide by zero and spawn without end: the default stands in.
float Period(float Authored, float Default, const char* What, const engine::Object* Context) {
    // The finite test matters as well: infinity is above 0, but a period of that length would
    // never end.
    if (std::isfinite(Authored) && Authored > 0) return Authored;
    engine::Debug::LogError(std::string(What) + " must be above 0, default used!", Context);
    return Default;
}

// Seconds since a stored moment; a clock set back counts as no time away.
double SecondsSince(const DateTime& Moment) { return std::max(0.0, NowUtc().SecondsSince(Moment)); }

// NaN fails the first test and gives 0. Large values are capped because casting a double outside
// the integer's range is undefined behaviour.
std::int32_t ToInt32(double v) {
    if (!(v > 0)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v);
}

// Whole periods: the quotient in double, made single precision, rounded down.
std::int64_t WholePeriods(double Seconds, float Period) {
    // For example, 4000 seconds with a period of 1800 give about 2.22, so 2 whole periods.
    const float quotient = static_cast<float>(Seconds / static_cast<double>(Period));
    const float whole = std::floor(quotient);
    if (!(whole > 0.f)) return 0;
    // Just under 2^63 (about 9.22e18), beyond which the cast would overflow.
    if (whole >= 9.2e18f) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(whole);
}

// Goes below zero when UnitsInGame.x exceeds y, so callers must cope with a negative result. One
// side is widened first to do the subtraction in 64 bits.
std::int64_t FreePlaces() {
    const GameMode* gm = Mode();
    if (!gm || !gm->GState) return 0;
    return std::int64_t{gm->GState->UnitsInGame.y} - gm->GState->UnitsInGame.x;
}

// The first free-standing soft obstacle, whose coefficients price the soft gift.
const Obstacle* GetObstacleForSoftProfit(const GameMode& GM) {
    const ObstacleController* controller = GM.OController.Get();
    if (!controller || !controller->AllObstacles) return nullptr;
    for (const auto& O : *controller->AllObstacles)
        if (const Obstacle* obstacle = O.Get();
            obstacle && !obstacle->GetCoveredBuilding() && obstacle->ObstacleType == EObstacleType::SOFT)
            return obstacle;
    // Without such an obstacle GetGift passes null in place of the coefficients.
    return nullptr;
}

}  // namespace

// ---- Start and end ----

void BonusSpawner::BeginPlay() {
    if (!IsBonusesEnabled()) return;
    InitForUnits();
    if (ZarnPlugin::Gacha* gifts = GiftContent.Get()) gifts->Init(Bonuses().GiftContent.get());
    GiftCalculations();
    // Taken right before ticking starts. With the initial 0, the first tick would subtract all the
    // real time since start-up from the countdown.
    LastTickTime = engine::Time::realtimeSinceStartup();
    ToggleTickCoroutine(true);
}

// Nothing is saved here, because each change to a stored moment is written when it happens.
void BonusSpawner::EndPlay() { ToggleTickCoroutine(false); }

// More than a query: it also switches the component on or off to match the answer. Without a game
// mode the bonuses are off.
bool BonusSpawner::IsBonusesEnabled() {
    const GeneralConfigSO& general = Configs::GeneralOrDefaults();
    const GameMode* gm = Mode();
    const bool bEnabled = gm && gm->GetCurrentLevelIndex() >= general.BonusesUnlockLevel;
    SetEnabled(bEnabled);
    return bEnabled;
}

// Both moments go back to zero, so the next start grants nothing for the time between. Ticking
// must stop too, or a later tick could write a new unit moment over the zero.
void BonusSpawner::OnLevelComplete() {
    Unit_PrevSpawnDateTime = ZeroDate();
    StoreTime(Key_Unit, Unit_PrevSpawnDateTime);
    Gift_PrevSpawnDateTime = ZeroDate();
    StoreTime(Key_Gift, Gift_PrevSpawnDateTime);
    ToggleTickCoroutine(false);
}

// ---- Free units ----

void BonusSpawner::InitForUnits() {
    Unit_PrevSpawnDateTime = StoredTime(Key_Unit);
    // Must be set before the offline calculation below, which divides the time away by it.
    SpawnUnitTimespan = Period(Bonuses().UnitTimespan, BonusesConfigSO{}.UnitTimespan, "UnitTimespan", this);
    if (IsZeroDate(Unit_PrevSpawnDateTime)) {
        RemainedTimeTillNextUnit = SpawnUnitTimespan;
        Unit_PrevSpawnDateTime = NowUtc();
    } else {
        float remained = 0;
        std::int32_t amount = 0;
        std::int64_t periods = 0;
        OfflineUnitCalculations(remained, amount, periods);
        // With a period of 1800 and 4000 seconds away, 2 periods have passed and 1400 seconds
        // remain; the moment moves on by 3600, to 400 seconds ago. All passed periods are used up,
        // even if fewer units had room. With no room at all the moment stays put, and those
        // periods still count at the next start.
        if (amount > 0) {
            SpawnUnitPickup(amount);
            // The start of the period now running (now - (T - R)): a start soon after counts
            // from there and grants nothing twice.
            Unit_PrevSpawnDateTime =
                Unit_PrevSpawnDateTime.AddSeconds(static_cast<double>(periods) * static_cast<double>(SpawnUnitTimespan));
        }
        RemainedTimeTillNextUnit = remained;
    }
    StoreTime(Key_Unit, Unit_PrevSpawnDateTime);
}

void BonusSpawner::OfflineUnitCalculations(float& RemainedTime, std::int32_t& SpawnAmount) const {
    std::int64_t periods = 0;
    OfflineUnitCalculations(RemainedTime, SpawnAmount, periods);
}

void BonusSpawner::OfflineUnitCalculations(float& RemainedTime, std::int32_t& SpawnAmount,
                                           std::int64_t& Periods) const {
    const double T = SpawnUnitTimespan > 0 ? SpawnUnitTimespan : BonusesConfigSO{}.UnitTimespan;
    const double E = SecondsSince(Unit_PrevSpawnDateTime);
    // An exact multiple of T leaves a full period to wait, not 0.
    RemainedTime = static_cast<float>(T - std::fmod(E, T));
    Periods = WholePeriods(E, static_cast<float>(T));
    // Negative when the board is over its limit, which is why InitForUnits spawns only for amounts
    // above 0.
    const std::int64_t amount = std::min(FreePlaces(), Periods);
    SpawnAmount = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void BonusSpawner::TickRoutine() {
    const float now = engine::Time::realtimeSinceStartup();
    // Measured from real time between ticks, so an irregular or late tick loses nothing.
    RemainedTimeTillNextUnit -= now - LastTickTime;
    LastTickTime = now;
    if (!(RemainedTimeTillNextUnit < 0)) return;
    const float T = SpawnUnitTimespan > 0 ? SpawnUnitTimespan : BonusesConfigSO{}.UnitTimespan;
    // One long gap can cover several periods. With T = 1800, a countdown at -1 gives n = 1 and
    // becomes 1799; at -1801 it gives n = 2 and again becomes 1799.
    const std::int32_t n = ToInt32(std::ceil(static_cast<double>(std::fabs(RemainedTimeTillNextUnit)) / T));
    RemainedTimeTillNextUnit += static_cast<float>(n) * T;
    SpawnUnitPickup(n);
    Unit_PrevSpawnDateTime = NowUtc();
    StoreTime(Key_Unit, Unit_PrevSpawnDateTime);
}

void BonusSpawner::SpawnUnitPickup(std::int32_t Amount) {
    if (GameMode* gm = Mode())
        if (UnitController* units = gm->UController.Get()) units->SpawnFreeUnitSpawnerWithAmount(Amount);
}

// With 600 seconds remaining, a period of 1800 and 3 free places, the result is 600 + 2 * 1800 =
// 4200.
double BonusSpawner::GetFreeunitPickupRemainedTime() const {
    if (!Mode() || !Configs::Exist()) return 0;
    const std::int64_t F = FreePlaces();
    if (F <= 0) return 0;
    // The first free unit comes after what remains, each further one a whole period later.
    return static_cast<double>(RemainedTimeTillNextUnit) +
           static_cast<double>(SpawnUnitTimespan) * static_cast<double>(F - 1);
}

// ---- Gifts ----

void BonusSpawner::GiftCalculations() {
    SpawnGiftTimespan = Period(Bonuses().GiftTimespan, BonusesConfigSO{}.GiftTimespan, "GiftTimespan", this);
    Gift_PrevSpawnDateTime = StoredTime(Key_Gift);
    // The first run only starts the clock; gifts come from a later call, once a whole period has
    // passed.
    if (IsZeroDate(Gift_PrevSpawnDateTime)) {
        Gift_PrevSpawnDateTime = NowUtc();
        StoreTime(Key_Gift, Gift_PrevSpawnDateTime);
        return;
    }
    // An amount of 0 makes SpawnGiftPickup return before it touches the stored moment, so a period
    // still in progress keeps building up over repeated calls.
    SpawnGiftPickup(GetSpawnGiftsAmount());
}

std::int32_t BonusSpawner::GetSpawnGiftsAmount() const {
    const float T = SpawnGiftTimespan > 0 ? SpawnGiftTimespan : BonusesConfigSO{}.GiftTimespan;
    // Floored at 0, since more gifts than the limit may already lie on the board. With a limit of
    // 5, 4 gifts present and 2 periods passed, 1 gift is due.
    const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{Bonuses().GiftsLimit} - GetGiftsAmountOnTheMap());
    return static_cast<std::int32_t>(std::min(room, WholePeriods(SecondsSince(Gift_PrevSpawnDateTime), T)));
}

// GiftPickupOf, when set, decides alone. Otherwise the pool tag must match as well, so a Pickup
// handed out under another tag does not count as a gift.
Pickup* BonusSpawner::AsGiftPickup(engine::GameObject& GO) const {
    if (GiftPickupOf) return GiftPickupOf(GO);
    const auto* pooled = GO.GetComponent<ZarnPlugin::PoolObject>();
    if (!pooled || pooled->PoolTag != Constants::GridObjectPrefabs::GiftPickup) return nullptr;
    return GO.GetComponent<Pickup>();
}

// Counts live children of the pickups container only. Without a container the count is 0, which
// leaves the whole limit open.
std::int32_t BonusSpawner::GetGiftsAmountOnTheMap() const {
    const GameMode* gm = Mode();
    const Environment* env = gm ? gm->Env.Get() : nullptr;
    const engine::Transform* container = env ? env->PickupsContainer.Get() : nullptr;
    if (!container) return 0;
    std::int32_t count = 0;
    for (int i = 0; i < container->childCount(); ++i)
        if (engine::Transform* child = container->GetChild(i); engine::IsAlive(child) && AsGiftPickup(child->gameObject()))
            ++count;
    return count;
}

void BonusSpawner::SpawnGiftPickup(std::int32_t Amount) {
    if (Amount <= 0) return;
    GameMode* gm = Mode();
    Environment* env = gm ? gm->Env.Get() : nullptr;
    const UnitController* units = gm ? gm->UController.Get() : nullptr;
    for (std::int32_t i = 0; i < Amount; ++i) {
        const engine::Vector3 P = units ? units->GetNewUnitSpawnPos() : engine::Vector3{};
        engine::GameObject* go = ZarnPlugin::TheObjectPool::Get(Constants::GridObjectPrefabs::GiftPickup, P,
                                                                engine::Quaternion::identity(), true);
        if (!go) continue;
        Pickup* gift = AsGiftPickup(*go);
        if (!gift) {
            engine::Debug::LogError("Unable to find pickup component!", go);
            continue;
        }
        // Only a free cell takes a gift; a board without one gives it back to the pool.
        GridObject* footprint = go->GetComponent<GridObject>();
        if (!env || !footprint || !env->PlaceNearThePos(footprint, 99, true)) {
            ZarnPlugin::ExtensionMethods::CustomDestroy(go);
            continue;
        }
        // Parenting puts the gift where GetGiftsAmountOnTheMap counts it against the limit.
        if (env->PickupsContainer) go->transform().SetParent(env->PickupsContainer.Get());
        gift->BeginPlay(&gameObject());
    }
    // Set to now, not moved on by whole periods as for units: 2000 seconds with a period of 900
    // drop the 200 left over. It is written once after the loop, even if some gifts found no
    // place.
    Gift_PrevSpawnDateTime = NowUtc();
    StoreTime(Key_Gift, Gift_PrevSpawnDateTime);
}

// Both outputs are cleared first. On return OutItem always holds an item, while OutBN is set only
// for a soft gift.
void BonusSpawner::GetGift(std::optional<Item>& OutItem, std::optional<ZarnPlugin::BigNum>& OutBN) {
    OutItem.reset();
    OutBN.reset();
    std::optional<Item> drawn;
    if (const ZarnPlugin::Gacha* gifts = GiftContent.Get())
        if (auto box = gifts->OpenBox(GiftBoxUID, 1); box && !box->empty()) drawn = box->front();

    bool bUseAds = false;
    const GameMode* gm = Mode();
    if (drawn && !drawn->UID.empty()) {
        // The authored amount is the flag: above 0 the gift is offered for an advertisement.
        bUseAds = drawn->Amount > 0;
        const BonusesConfigSO& config = Bonuses();
        const GameState* state = gm ? gm->GState.get() : nullptr;
        const ObstacleController* obstacles = gm ? gm->OController.Get() : nullptr;
        const engine::Vector2Int obstacleLevels = obstacles ? obstacles->MinMaxObstacleLevel : engine::Vector2Int{};
        namespace Res = Constants::ResUIDs;
        const std::string& uid = drawn->UID;
        if (uid == Res::UNIT) {
            if (state) OutItem = config.GetGiftUnit(bUseAds, *state);
        } else if (uid == Res::BOMB) {
            const UnitController* units = gm ? gm->UController.Get() : nullptr;
            // Bombs are the one kind that needs no game state; without a unit controller the level
            // range is 1 to 1.
            OutItem = config.GetGiftBomb(bUseAds, units ? units->GetMinMaxUnitLevelOnTheMap() : engine::Vector2Int{1, 1});
        } else if (state) {
            if (uid == Res::HARD) OutItem = config.GetGiftHard(bUseAds, *state, obstacleLevels);
            else if (uid == Res::ELIXIR) OutItem = config.GetGiftElixir(bUseAds, *state, obstacleLevels);
            else if (uid == Res::TIME) OutItem = config.GetGiftTimeskip(bUseAds, *state, obstacleLevels);
            else if (uid == Res::SOFT) {
                const Obstacle* soft = gm ? GetObstacleForSoftProfit(*gm) : nullptr;
                OutBN = config.GetGiftSoftProfit(bUseAds, *state, obstacleLevels,
                                                 soft ? CoefficientList(soft->AffectedByCoeffs) : nullptr);
            }
        }
    }
    // Reached for a soft gift, an empty draw, an unknown kind or a missing state. The blank item
    // is still needed to carry the advertisement flag below.
    if (!OutItem) OutItem = Item{};
    OutItem->MaxAmount = bUseAds ? 1 : 0;
}

}  // namespace Tolvar
