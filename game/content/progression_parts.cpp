/*
 * Creates the progression controllers as children of one root object and fills in their starting
 * values, including the free box that the box timer is given as its initial data.
 */
#include "game/content/progression_parts.h"

#include "engine/core/game_object.h"
#include "framework/lootbox/f_loot_box.h"
#include "game/core/game_mode.h"
#include "game/progression/boost_controller.h"
#include "game/progression/cards_controller.h"
#include "game/progression/user_box_timer.h"
#include "game/progression/user_slot_machine.h"

namespace Tolvar::Content {

ZarnPlugin::FLootBox FreeBoxTemplate() {
    ZarnPlugin::FLootBox box;
    box.UID = "FREE_BOX";
    box.OpenConditions = ZarnPlugin::Item("", "", 0, 3600);  // an hour of wall-clock time
    box.GACHAuid = "FREE";  // the free box's own multi-box in the gacha configuration
    box.RewardAmount = 1;
    return box;
}

// The game mode must already be on the root when this runs. If it isn't, the four children are
// still created, but the box timer is not handed over and nothing reports it.
void BuildProgressionParts(engine::GameObject& root) {
    engine::GameObject::Create("CardsController", &root)->AddComponent<CardsController>();
    auto* boosts = engine::GameObject::Create("BoostController", &root)->AddComponent<BoostController>();
    boosts->TickDeltaTimeInSec = 1.0f;
    engine::GameObject::Create("UserSlotMachine", &root)->AddComponent<UserSlotMachine>();
    auto* boxes = engine::GameObject::Create("UserBoxTimer", &root)->AddComponent<UserBoxTimer>();
    // The template is returned by value, so the timer holds its own box.
    boxes->BoxInitialData = FreeBoxTemplate();
    if (auto* mode = root.GetComponent<GameMode>()) mode->UserBoxTimer = boxes;
}

}  // namespace Tolvar::Content
