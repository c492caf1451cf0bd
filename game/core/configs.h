#pragma once
// Configs: the running level's configuration assets, one reference each. Made by the
// configuration bundle under the game mode, so it lives and dies with the level's scene.

#include <memory>

#include "framework/core/a_manager.h"

namespace ZarnPlugin {
struct GachaConfigSO;
}  // namespace ZarnPlugin

namespace Tolvar {

struct GeneralConfigSO;
struct AllLevelsSO;
struct UnitObstacleInteractionSO;
struct BuildingsSO;
struct UnitsConfigSO;
struct ObstaclesSO;
struct AllCardsConfigSO;
struct ShopSettingsSO;
struct MineUnlockRewardSO;
struct SlotMachineConfigSO;
struct AllBoostsSO;
struct BonusesConfigSO;

class Configs final : public ZarnPlugin::AManager<Configs> {
public:
    std::shared_ptr<GeneralConfigSO> General;
    std::shared_ptr<AllLevelsSO> AllLevels;
    std::shared_ptr<UnitObstacleInteractionSO> UOInteraction;
    std::shared_ptr<BuildingsSO> AllBuildings;
    std::shared_ptr<UnitsConfigSO> Units;
    std::shared_ptr<ObstaclesSO> Obstacles;
    std::shared_ptr<ZarnPlugin::GachaConfigSO> GachaData;
    std::shared_ptr<AllCardsConfigSO> AllCards;
    std::shared_ptr<ShopSettingsSO> ShopSettings;
    std::shared_ptr<MineUnlockRewardSO> MineUnlockRewards;
    std::shared_ptr<SlotMachineConfigSO> SlotMachineConfig;
    std::shared_ptr<AllBoostsSO> BoostsConfig;
    std::shared_ptr<BonusesConfigSO> Bonuses;

    // The level's general settings, or the authored defaults while there are none. Never makes
    // a holder: the board manager loads the configuration bundle when none exists.
    [[nodiscard]] static const GeneralConfigSO& GeneralOrDefaults();
};

}  // namespace Tolvar
