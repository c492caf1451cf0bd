#pragma once
// The unit board with what pickups and bombs need around it: their pool rows, the real bomb
// controller, and a level's game mode that never starts on its own (its parts are the board's,
// handed over by hand), with a recording HUD, sound, gacha and a bonus spawner whose next gift
// a test sets.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/pool/the_object_pool.h"
#include "framework/ui/click_listener.h"
#include "game/board/bomb.h"
#include "game/board/bomb_controller.h"
#include "game/board/pickup.h"
#include "game/board/pickup_board_hooks.h"
#include "game/board/unit_fixture.h"
#include "game/content/bomb_prefabs.h"
#include "game/content/pickup_prefabs.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_fixture.h"

namespace pickuptest {

using engine::GameObject;
using engine::Vector2Int;
using engine::Vector3;

// Hands out the gift a test sets, once per draw.
struct ScriptedGifts final : engine::Component, Tolvar::IBonusSpawner, gamemodetest::Recorder {
    std::optional<ZarnPlugin::Item> NextItem;
    std::optional<ZarnPlugin::BigNum> NextBN;

    void BeginPlay() override {}
    void EndPlay() override {}
    void GiftCalculations() override {}
    void OnLevelComplete() override {}
    void GetGift(std::optional<ZarnPlugin::Item>& OutItem, std::optional<ZarnPlugin::BigNum>& OutBN) override {
        Note("bonuses.GetGift");
        OutItem = NextItem;
        OutBN = NextBN;
    }
};

class PickupBoardTest : public unittest::UnitBoardTest {
protected:
    void MakeLevel(Vector2Int size) {
        MakeBoard(size);
        ZarnPlugin::TheObjectPool& pool = ZarnPlugin::TheObjectPool::I();
        for (const auto& rows : {Tolvar::Content::PickupPoolRows(), Tolvar::Content::BombPoolRows()})
            for (const auto& row : rows) pool.InitSinglePool(row);

        bombs = GameObject::Create("BombController", gameMode)->AddComponent<Tolvar::BombController>();
        Tolvar::ConnectBombsAndBoard(*bombs, *env);
        Tolvar::ConnectPickupsAndBoard(*env);
        obstacles->PlaceRewardPickup = [this](GameObject& Reward, Tolvar::Obstacle& From) {
            return env->PlaceRewardPickup(Reward, From);
        };

        auto* modeObject = GameObject::Create("Level");
        mode = modeObject->AddComponent<Tolvar::GameMode>();
        mode->SetEnabled(false);  // the parts are the board's: no start of its own
        mode->GState = state;
        mode->Env = env;
        mode->UController = controller;
        mode->OController = obstacles;
        mode->BombController = bombs;
        hud = Recording<gamemodetest::HUD>(*modeObject, "UI");
        mode->UI = hud;
        gifts = Recording<ScriptedGifts>(*modeObject, "Bonuses");
        mode->Bonuses = gifts;
        gacha = Recording<gamemodetest::Gacha>(*modeObject, "Gacha");
        mode->GACHA = gacha;
        Recording<gamemodetest::Sound>(*modeObject, "Audio");
        bombs->BeginPlay();
        log->Clear();
    }

    template <class T>
    T* Recording(GameObject& parent, const std::string& name) {
        auto* part = GameObject::Create(name, &parent)->AddComponent<T>();
        part->Log = &calls;
        return part;
    }

    // A pickup of the pool's tag on a cell, under the pickups container.
    template <class T>
    T* PutPickup(const std::string& tag, Vector2Int cell) {
        GameObject* go = ZarnPlugin::TheObjectPool::Get(tag, Centre(cell), {}, true);
        EXPECT_NE(go, nullptr) << tag;
        if (!go) return nullptr;
        EXPECT_TRUE(env->PlaceObjOnGrid(go->GetComponent<Tolvar::GridObject>(), cell));
        go->transform().SetParent(env->PickupsContainer.Get());
        return go->GetComponent<T>();
    }

    // A bomb of a level on a cell, registered as the map loader registers it.
    Tolvar::Bomb* PutRealBomb(Vector2Int cell, int Lvl) {
        GameObject* go = ZarnPlugin::TheObjectPool::Get("Bomb", Centre(cell), {}, true);
        auto* bomb = go->GetComponent<Tolvar::Bomb>();
        EXPECT_TRUE(env->PlaceObjOnGrid(go->GetComponent<Tolvar::GridObject>(), cell));
        go->transform().SetParent(env->OtherContainer.Get());
        bombs->OnNewBomb(bomb);
        bomb->UpdateLevel(Lvl);
        return bomb;
    }

    // The drag component's two reports for a bomb: lifted where it stands, let go over `to`;
    // whileLifted runs between the two.
    void DragBomb(Tolvar::Bomb* B, Vector2Int to, const std::function<void()>& whileLifted = {}) {
        auto* drag = B->GetComponent<Tolvar::DragAndDrop>();
        ASSERT_NE(drag, nullptr);
        GameObject& go = B->gameObject();
        go.transform().SetPosition(go.transform().position() + drag->Offset);
        drag->EventOnDragNDrop.Raise(&go, Tolvar::DragAndDrop::EDragEvent::START);
        if (whileLifted) whileLifted();
        go.transform().SetPosition(Centre(to) + drag->Offset);
        drag->EventOnDragNDrop.Raise(&go, Tolvar::DragAndDrop::EDragEvent::END);
    }

    static void Tap(const Tolvar::Pickup* P) {
        engine::PointerEventData tap;
        P->GetComponent<ZarnPlugin::ClickListener>()->OnPointerClick(tap);
    }

    [[nodiscard]] int Noted(const std::string& call) const {
        int count = 0;
        for (const auto& c : calls) count += c == call ? 1 : 0;
        return count;
    }
    [[nodiscard]] int Items(const std::string& type, const std::string& uid) const {
        const auto item = state->Items->Get(type, uid);
        return item ? item->Amount : 0;
    }
    [[nodiscard]] static bool InPool(const engine::Component* C) { return !C->gameObject().activeSelf(); }

    Tolvar::GameMode* mode = nullptr;
    Tolvar::BombController* bombs = nullptr;
    gamemodetest::HUD* hud = nullptr;
    ScriptedGifts* gifts = nullptr;
    gamemodetest::Gacha* gacha = nullptr;
    gamemodetest::Calls calls;
};

}  // namespace pickuptest
