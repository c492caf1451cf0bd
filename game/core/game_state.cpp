/*
 * Keeps one level's counters and stores, and turns the config tables plus the running coefficients
 * into clear times and rewards. New resets the state, BeginPlay builds the coefficient table and
 * takes the unit limit, and EndPlay only lowers the running flag, so the coefficients stay in use
 * until the next New or BeginPlay. The reward methods ask the obstacle config for a base amount
 * that already includes the forge, then apply the obstacle's own list on top.
 */
#include "game/core/game_state.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "framework/numbers/big_num.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/obstacles_so.h"
#include "game/core/safe_numbers.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"

namespace Tolvar {

namespace {

// A holder made on demand has no assets; its readers fall back to the documented defaults.
const UnitsConfigSO& Units() {
    static const UnitsConfigSO defaults;
    // Looked up on each call, so an asset that arrives after the first call takes over from the
    // defaults.
    const auto& units = Configs::I().Units;
    return units ? *units : defaults;
}

const UnitObstacleInteractionSO& UOInteraction() {
    static const UnitObstacleInteractionSO defaults;
    const auto& interaction = Configs::I().UOInteraction;
    return interaction ? *interaction : defaults;
}

const ObstaclesSO& Obstacles() {
    static const ObstaclesSO defaults;
    const auto& obstacles = Configs::I().Obstacles;
    return obstacles ? *obstacles : defaults;
}

}  // namespace

void GameState::New(std::int32_t LevelIndexToSet) {
    LevelIndex = LevelIndexToSet;
    // With the limit at 0 the level counts as full (0 >= 0) until BeginPlay sets the real one.
    UnitsInGame = {0, 0};
    TotalSpawnedUnitsAndLvl = {0, 1};
    Items = std::make_shared<ZarnPlugin::ItemStore>();
    BNums = std::make_shared<ZarnPlugin::BigNumStore>();
    Coefs.reset();
    bRunnnig = false;
}

void GameState::BeginPlay(std::int32_t CurrentLevelIndex) {
    // A mismatch is only logged; play goes on with the stored LevelIndex.
    if (CurrentLevelIndex != LevelIndex)
        engine::Debug::LogError(fmt::format("Something went wrong here! {0} != {1}", LevelIndex, CurrentLevelIndex));
    Coefs = std::make_shared<Coefficients>();
    bRunnnig = true;
    // The limit is saved too, but each start takes it from the config again, so a retuned value
    // reaches old saves; the unit count in x is kept.
    UnitsInGame.y = Units().MaxUnitsOnScene;
}

void GameState::EndPlay() { bRunnnig = false; }

bool GameState::IsUnitsLimitReached() const { return UnitsInGame.x >= UnitsInGame.y; }

void GameState::OnNewUnitSpawnedFromButton(bool bFromBuyButton) {
    // Saturating: the counters come back from saves a player can edit.
    UnitsInGame.x = ZarnPlugin::SaturatingAdd(UnitsInGame.x, 1);
    if (!bFromBuyButton) return;
    TotalSpawnedUnitsAndLvl.x = ZarnPlugin::SaturatingAdd(TotalSpawnedUnitsAndLvl.x, 1);
    // Integer division: purchases 1 to 7 keep the level at 1, the 8th gives 8 / 8 + 1 = 2, the
    // 16th gives 3.
    TotalSpawnedUnitsAndLvl.y = TotalSpawnedUnitsAndLvl.x / PurchasesPerUnitLevel + 1;
}

void GameState::OnAddItem(const ZarnPlugin::Item& NewItem) {
    if (Items) Items->Add(NewItem, true);
}

void GameState::OnAddBigNum(const ZarnPlugin::BigNum& NewNum) {
    if (BNums) BNums->Add(NewNum);
}

bool GameState::UpdateCoef(std::string_view UID, float NewValue) {
    if (!Coefs) return false;  // not playing: there is no table to write to
    return Coefs->UpdateCoef(UID, NewValue);
}

float GameState::ForgeCoef() const {
    return Coefs ? Coefs->GetCoef(Constants::CoefficientsUIDs::ObstacleProfit) : 1.0f;
}

float GameState::GetObstalceClearTime(std::int32_t Lvl, const std::vector<std::string>* AffectedByCoeffs) const {
    float seconds = UOInteraction().GetObstacleClearTime(Lvl);
    if (!AffectedByCoeffs || !Coefs) return seconds;
    for (const std::string& id : *AffectedByCoeffs) {
        if (id.empty()) continue;
        // Divides once per matching id, so 12 seconds with coefficients 2 and 3 become 2; a
        // repeated id counts twice.
        if (id.starts_with(Constants::CardUIDPrefixes::SpeedUp)) seconds /= Coefs->GetCoef(id);
    }
    return seconds;
}

ZarnPlugin::BigNum GameState::GetObstacleProfit(std::int32_t Lvl,
                                                const std::vector<std::string>* AffectedByCoeffs) const {
    ZarnPlugin::BigNum profit = Obstacles().GetSOFTProfitForClearing(Lvl, ForgeCoef());
    if (AffectedByCoeffs && Coefs) profit.ApplyCoef(Coefs->GetCummulativeCoef(AffectedByCoeffs));
    return profit;
}

ZarnPlugin::Item GameState::GetItemObstacleProfit(EObstacleType Type, std::int32_t Lvl,
                                                  const std::vector<std::string>* AffectedByCoeffs) const {
    ZarnPlugin::Item reward = Obstacles().GetItemProfitForClearing(Type, Lvl, ForgeCoef());
    if (AffectedByCoeffs && Coefs) {
        const float c = Coefs->GetCummulativeCoef(AffectedByCoeffs);
        // Saturates at the 32-bit ends. A product of 0.5 on an amount of 5 gives 2.5, which
        // becomes 2.
        reward.Amount = SafeNumbers::RoundToInt32(c * static_cast<float>(reward.Amount));
    }
    return reward;
}

}  // namespace Tolvar
