// Pickups and bombs in the real "Main" scene, driven by the pointer as a player's hand drives
// them: a reward bomb dragged onto an obstacle blasts it, the coins it leaves are tapped; and a
// board with every kind of pickup and bombs is saved and comes back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/items/item.h"
#include "framework/numbers/big_num.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/big_num_pickup.h"
#include "game/board/bomb.h"
#include "game/board/bomb_controller.h"
#include "game/board/building.h"
#include "game/board/environment.h"
#include "game/board/gift_pickup.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/item_pickup.h"
#include "game/board/obstacle.h"
#include "game/board/unit_controller.h"
#include "game/board/unit_pickup.h"
#include "game/content/main_scene.h"
#include "game/content/main_scene_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"
#include "game/core/game_state.h"
#include "support/engine_fixture.h"
#include "support/input_simulator.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector2Int;
using Tolvar::GameMode;
using ZarnPlugin::Item;

// The fixture adds small lookups to the shared scene set-up. They work on whatever level is
// running, so they serve the first level and the resumed one alike.
class PickupRoadTest : public roadtest::MainSceneRoad {
protected:
    // The bounds are strict. On a screen of 540 by 960, a point passes with x between 40 and 500
    // and y between 160 and 800. A target outside them could put the pointer on the HUD instead of
    // the board.
    static bool Visible(const engine::Component* C) {
        const Vector2 p = OnScreen(C);
        // Clear of the screen's edges, where the HUD's bars lie.
        return p.x > 40 && p.x < static_cast<float>(engine::Screen::width()) - 40 && p.y > 160 &&
               p.y < static_cast<float>(engine::Screen::height()) - 160;
    }
    // Gives null when the game mode holds no controller or one of another type, so callers assert
    // the result first.
    static Tolvar::BombController* Bombs(GameMode* mode) {
        return dynamic_cast<Tolvar::BombController*>(mode->BombController.Get());
    }
    // The component's own object must carry a grid object; there is no null check here.
    static Vector2Int CellOf(const engine::Component* C) { return C->GetComponent<Tolvar::GridObject>()->CurrentGridPos; }
};

TEST_F(PickupRoadTest, ARewardBombBlastsAnObstacleAndItsCoinsAreTapped) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    Tolvar::BombController* bombs = Bombs(mode);
    ASSERT_NE(bombs, nullptr);
    // The item's amount becomes the bomb's level, which is how a reward of 30 turns into one bomb
    // of level 30 and not into 30 bombs.
    const Item reward("Resource", "BOMB", 30);
    mode->GiveGiftReward(&reward, nullptr, mode->UController->GetNewUnitSpawnPos());
    ASSERT_TRUE(bombs->Bombs());
    ASSERT_EQ(bombs->Bombs()->size(), 1u);
    // A copy of the reference, not a reference into the list: the blast empties that list, and the
    // bomb is still examined afterwards.
    const engine::Ref<Tolvar::Bomb> bomb = bombs->Bombs()->front();
    EXPECT_EQ(bomb->Lvl, 30);
    Advance(0.2);

    // The nearest soft obstacle in its reach that shows on the screen.
    std::vector<Tolvar::Obstacle*> reachable;
    mode->Env->GetNearestObstaclesWithComponentInRange<Tolvar::Obstacle>(CellOf(bomb.Get()), 20, reachable);
    Tolvar::Obstacle* target = nullptr;
    // A start value larger than any squared distance on the board, so the first obstacle that
    // qualifies is taken. Comparing squares gives the same nearest obstacle as comparing
    // distances.
    float best = 1e9f;
    for (Tolvar::Obstacle* O : reachable) {
        // An obstacle that shares its object with a building is passed over, as is one that drops
        // something other than coins, because the test goes on to look for coins on the cleared
        // cell.
        if (O->GetComponent<Tolvar::Building>() || O->SpawnOnDestroy != "BigNumPickup" || !Visible(O)) continue;
        const float d = (O->transform().position() - bomb->transform().position()).sqrMagnitude();
        if (d < best) {
            best = d;
            target = O;
        }
    }
    ASSERT_NE(target, nullptr);
    // The blast destroys the obstacle, so the plain pointer must not be used after the drag. This
    // reference turns empty instead, which is what the test checks, and the cell is read now for
    // the same reason.
    const engine::Ref<Tolvar::Obstacle> blasted = target;
    const Vector2Int cell = CellOf(target);

    input.Drag(OnScreen(bomb.Get()), OnScreen(target), 6);
    EXPECT_FALSE(blasted);  // cleared at once by a bomb far above its level
    // Unlike the obstacle, the bomb is only switched off, so its object can still be asked.
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    EXPECT_TRUE(bombs->Bombs()->empty());
    // The coins are looked up through the grid, not by type, which proves that they took over the
    // obstacle's own cell.
    Tolvar::GridObject* onCell = mode->Env->Grid2D()->GetGridObject(cell);
    ASSERT_NE(onCell, nullptr);
    auto* coins = onCell->GetComponent<Tolvar::BigNumPickup>();
    ASSERT_NE(coins, nullptr);
    ASSERT_TRUE(coins->Profit);
    EXPECT_GT(coins->Profit->Amount, 0);

    const mpz_class before = GameMode::GetSoft();
    // Copied before the tap, since the tap uses up the pickup. Both amounts are big integers, so
    // the sum below is exact.
    const mpz_class profit = coins->Profit->Amount;
    Advance(0.5);
    input.Tap(OnScreen(coins));
    EXPECT_EQ(GameMode::GetSoft(), before + profit);
    EXPECT_FALSE(coins->gameObject().activeSelf());
    // Collecting must also free the cell on the grid, or nothing else could be placed there.
    EXPECT_EQ(mode->Env->Grid2D()->GetGridObject(cell), nullptr);
}

// One record of what stands on a cell, short enough to compare whole boards.
std::string Describe(const GameObject& go) {
    // The value goes into the text along with the kind, so a pickup that came back with another
    // amount would not match. A coin pickup must already have its profit set, as it is read
    // without a check. Examples are "soft 98765432109876543210", "item Resource/HARD 12" and "egg
    // 3".
    if (const auto* P = go.GetComponent<Tolvar::BigNumPickup>()) return "soft " + P->Profit->Amount.get_str();
    if (const auto* P = go.GetComponent<Tolvar::ItemPickup>())
        return "item " + P->AddMe->Type + "/" + P->AddMe->UID + " " + std::to_string(P->AddMe->Amount);
    if (const auto* P = go.GetComponent<Tolvar::UnitPickup>()) return "egg " + std::to_string(P->UnitLevel);
    if (go.GetComponent<Tolvar::GiftPickup>()) return "gift";
    if (const auto* B = go.GetComponent<Tolvar::Bomb>()) return "bomb " + std::to_string(B->Lvl);
    // Obstacles, buildings and the rest get one shared word, by which the board listing leaves
    // them out.
    return "other";
}

TEST_F(PickupRoadTest, ABoardWithEveryPickupKindAndBombsComesBackTheSame) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    Tolvar::Environment* env = mode->Env.Get();
    // Each on the next free cell near the forge, as eggs and rewards land.
    const auto put = [&](const char* tag) -> GameObject* {
        // Asked anew for every object, because the one placed before has taken its cell.
        const engine::Vector3 at = mode->UController->GetNewUnitSpawnPos();
        GameObject* go = ZarnPlugin::TheObjectPool::Get(tag, at, {}, true);
        // Null means either that the pool had nothing for the tag or that the grid refused the
        // object.
        if (!go || !env->PlaceObjOnGrid(go)) return nullptr;
        go->transform().SetParent(env->PickupsContainer.Get());
        return go;
    };
    // This amount is above the largest unsigned 64-bit number, about 1.8e19, so it is given as
    // text and would be damaged by a save that passed it through a machine integer.
    put("BigNumPickup")->GetComponent<Tolvar::BigNumPickup>()->Profit = ZarnPlugin::BigNum{"SOFT", mpz_class("98765432109876543210")};
    put("HardPickup")->GetComponent<Tolvar::ItemPickup>()->AddMe = Item("Resource", "HARD", 12);
    put("ElixirPickup")->GetComponent<Tolvar::ItemPickup>()->AddMe = Item("Resource", "ELIXIR", 30);
    put("LootBoxPickup")->GetComponent<Tolvar::ItemPickup>()->AddMe = Item("LootBox", "RARE", 1);
    put("UnitPickup")->GetComponent<Tolvar::UnitPickup>()->UnitLevel = 3;
    ASSERT_NE(put("GiftPickup"), nullptr);
    // Two different levels, so losing one bomb or mixing up their levels changes the listing.
    for (int level : {2, 5}) {
        const Item bomb("Resource", "BOMB", level);
        mode->GiveGiftReward(&bomb, nullptr, mode->UController->GetNewUnitSpawnPos());
    }

    // What stands where, pickups and bombs only.
    const auto board = [](const Tolvar::Environment& E) {
        // Columns are walked from left to right and each from y = 0 up, so equal boards give equal
        // lists and can be compared without sorting. The objects listed cover one cell each and
        // therefore appear once.
        std::vector<std::string> seen;
        const Tolvar::Grid* grid = E.Grid2D();
        for (int x = 0; x < grid->Width(); ++x)
            for (int y = 0; y < grid->Height(); ++y)
                if (const Tolvar::GridObject* object = grid->GetGridObject(x, y)) {
                    const std::string what = Describe(object->gameObject());
                    if (what != "other") seen.push_back(std::to_string(x) + "," + std::to_string(y) + " " + what);
                }
        return seen;
    };
    const std::vector<std::string> before = board(*env);
    // Six pickups and two bombs. Without this check, two empty lists would compare equal and the
    // test would prove nothing.
    ASSERT_EQ(before.size(), 8u);

    mode->SaveGame();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey("FSaveMap_cr"));
    // Read before the second run, because loading the scene again replaces this game mode.
    const auto savedModeId = mode->GetInstanceID();  // the new mode may reuse the old one's memory
    // The second run loads the same scene, but now finds the saved level in the preferences.
    GameMode* resumed = Run();
    ASSERT_NE(resumed, nullptr);
    ASSERT_NE(resumed->GetInstanceID(), savedModeId);
    // Cell, kind and value must all agree for every entry.
    EXPECT_EQ(board(*resumed->Env), before);
    Tolvar::BombController* bombs = Bombs(resumed);
    ASSERT_TRUE(bombs && bombs->Bombs());
    // The grid alone is not enough: the controller must have taken the restored bombs back into
    // its own list, under the container for other objects and not the one for pickups.
    ASSERT_EQ(bombs->Bombs()->size(), 2u);
    for (const auto& B : *bombs->Bombs()) EXPECT_EQ(B->transform().parent(), resumed->Env->OtherContainer.Get());
}

}  // namespace
