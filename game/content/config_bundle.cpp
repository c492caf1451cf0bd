/*
 * Fills the level's configuration holder from files. RegisterConfigBundle gives the asset
 * catalogue a builder under ConfigBundleAddress; when that builder runs, it adds Configs to the
 * root and passes it to LoadAssets, which loads one asset per field. Registration must therefore
 * come before the first request for the address.
 */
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

// One line per asset: its holder field and its file.
void LoadAssets(Configs& configs) {
    // Field, asset type and file name belong together on each line. A new asset also needs its
    // name in ConfigFiles::All, because the data folder check walks that list and would not notice
    // the file's absence otherwise.
    configs.General = LoadConfigAsset<GeneralConfigSO>(ConfigFiles::General);
    configs.AllLevels = LoadConfigAsset<AllLevelsSO>(ConfigFiles::AllLevels);
    configs.UOInteraction = LoadConfigAsset<UnitObstacleInteractionSO>(ConfigFiles::UOInteraction);
    configs.AllBuildings = LoadConfigAsset<BuildingsSO>(ConfigFiles::AllBuildings);
    configs.Units = LoadConfigAsset<UnitsConfigSO>(ConfigFiles::Units);
    configs.Obstacles = LoadConfigAsset<ObstaclesSO>(ConfigFiles::Obstacles);
    configs.ShopSettings = LoadConfigAsset<ShopSettingsSO>(ConfigFiles::ShopSettings);
    configs.MineUnlockRewards = LoadConfigAsset<MineUnlockRewardSO>(ConfigFiles::MineUnlockRewards);
    configs.Bonuses = LoadConfigAsset<BonusesConfigSO>(ConfigFiles::Bonuses);
    configs.GachaData = LoadConfigAsset<ZarnPlugin::GachaConfigSO>(ConfigFiles::GachaData);
    configs.AllCards = LoadConfigAsset<AllCardsConfigSO>(ConfigFiles::AllCards);
    configs.SlotMachineConfig = LoadConfigAsset<SlotMachineConfigSO>(ConfigFiles::SlotMachineConfig);
    configs.BoostsConfig = LoadConfigAsset<AllBoostsSO>(ConfigFiles::BoostsConfig);
}

}  // namespace

// Stores the builder and reads no file itself, so a bad or absent file has no effect here, only
// once the prefab is built.
void RegisterConfigBundle() {
    engine::Assets::RegisterPrefab(ConfigBundleAddress, [](engine::GameObject& root) {
        // Filled before the holder's Awake, which the builder holds back until the tree is built.
        if (auto* configs = root.AddComponent<Configs>()) LoadAssets(*configs);
    });
}

}  // namespace Tolvar
