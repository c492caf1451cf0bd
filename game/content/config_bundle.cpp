#include "game/content/config_bundle.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "framework/gacha/gacha_config_so.h"
#include "game/core/all_levels_so.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/buildings_so.h"
#include "game/core/config_asset.h"
#include "game/core/configs.h"
#include "game/core/general_config_so.h"
#include "game/core/mine_unlock_reward_so.h"
#include "game/core/obstacles_so.h"
#include "game/core/shop_settings_so.h"
#include "game/core/unit_obstacle_interaction_so.h"
#include "game/core/units_config_so.h"
#include "game/progression/all_boosts_so.h"
#include "game/progression/all_cards_config_so.h"
#include "game/progression/slot_machine_config_so.h"

namespace Tolvar {

namespace {

// One line per asset: its holder field and its file under the data folder.
void LoadAssets(Configs& configs) {
    configs.General = LoadConfigAsset<GeneralConfigSO>("config/general.json");
    configs.AllLevels = LoadConfigAsset<AllLevelsSO>("config/levels.json");
    configs.UOInteraction = LoadConfigAsset<UnitObstacleInteractionSO>("config/unit_obstacle_interaction.json");
    configs.AllBuildings = LoadConfigAsset<BuildingsSO>("config/buildings.json");
    configs.Units = LoadConfigAsset<UnitsConfigSO>("config/units.json");
    configs.Obstacles = LoadConfigAsset<ObstaclesSO>("config/obstacles.json");
    configs.ShopSettings = LoadConfigAsset<ShopSettingsSO>("config/shop.json");
    configs.MineUnlockRewards = LoadConfigAsset<MineUnlockRewardSO>("config/mine_unlock_rewards.json");
    configs.Bonuses = LoadConfigAsset<BonusesConfigSO>("config/bonuses.json");
    configs.GachaData = LoadConfigAsset<ZarnPlugin::GachaConfigSO>("config/gacha.json");
    configs.AllCards = LoadConfigAsset<AllCardsConfigSO>("config/cards.json");
    configs.SlotMachineConfig = LoadConfigAsset<SlotMachineConfigSO>("config/slot_machine.json");
    configs.BoostsConfig = LoadConfigAsset<AllBoostsSO>("config/boosts.json");
}

}  // namespace

void RegisterConfigBundle() {
    engine::Assets::RegisterPrefab(ConfigBundleAddress, [](engine::GameObject& root) {
        // Filled before the holder's Awake, which the builder holds back until the tree is built.
        if (auto* configs = root.AddComponent<Configs>()) LoadAssets(*configs);
    });
}

}  // namespace Tolvar
