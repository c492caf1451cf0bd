#pragma once
// A level's game mode without a board, with the progression parts a test adds under it, a game
// instance holding the user record, and stand-ins for the HUD, the reward boxes and the sound
// that write what they were asked into one list.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "framework/items/item.h"
#include "framework/items/item_store.h"
#include "framework/numbers/big_num.h"
#include "game/core/configs.h"
#include "game/core/f_user.h"
#include "game/core/game_mode.h"
#include "game/core/game_mode_parts.h"
#include "game/core/game_state.h"
#include "game/progression/card.h"
#include "support/engine_fixture.h"

namespace progressiontest {

using Calls = std::vector<std::string>;

struct Recorder {
    Calls* Log = nullptr;
    void Note(const std::string& call) const {
        if (Log) Log->push_back(call);
    }
};

struct HUD final : engine::Component, Tolvar::IUILevel, Recorder {
    std::function<void()> OfferAction;  // the last not-enough offer's action

    void BeginPlay() override {}
    void ShowWelcomeScreen(const ZarnPlugin::BigNum&, std::int32_t) override {}
    void ShowTimeSkipPanel(const ZarnPlugin::BigNum&, std::int32_t) override {}
    void ShowNewCardPanel(const ZarnPlugin::Item&) override {}
    void SetResVFXForItem(engine::Vector3, const ZarnPlugin::Item&, float) override {}
    void SetResVFXForBigNum(engine::Vector3) override {}
    void ShowAddAmountVFX(const ZarnPlugin::Item&, engine::Vector3) override {}
    void ShowAdGiftPanel(const ZarnPlugin::Item*, const ZarnPlugin::BigNum*, engine::Vector3) override {}
    void ShowShop() override { Note("ui.ShowShop"); }
    void ShowNotEnoughRess(std::int32_t Elixir, std::int32_t Cards, std::int32_t Hard,
                           std::function<void()> OnActionClick) override {
        Note("ui.ShowNotEnoughRess " + std::to_string(Elixir) + " " + std::to_string(Cards) + " " +
             std::to_string(Hard));
        OfferAction = std::move(OnActionClick);
    }
    void ShowUpgradeSuccessfulPanel(const std::shared_ptr<Tolvar::Card>& MyCard, float OldCoeff) override {
        Note("ui.ShowUpgradeSuccessfulPanel " + MyCard->UID() + " x" + std::to_string(OldCoeff).substr(0, 4));
    }
};

struct Gacha final : engine::Component, Tolvar::IGacha, Recorder {
    void Init(const ZarnPlugin::GachaConfigSO*) override {}
    std::vector<ZarnPlugin::Item> OpenMultiBox(const std::string& UID) override {
        Note("gacha.OpenMultiBox " + UID);
        return {};
    }
};

struct Sound final : engine::Component, Tolvar::IAudio, Recorder {
    bool PlaySound(const std::string& ID, std::int32_t Index) override {
        Note("audio.PlaySound " + ID + " " + std::to_string(Index));
        return true;
    }
};

struct Instance final : engine::Component, Tolvar::IGameInstance {
    std::shared_ptr<Tolvar::FUser> User = Tolvar::FUser::New();
    [[nodiscard]] std::shared_ptr<Tolvar::FUser> GetUserData() const override { return User; }
    void GameMode_Ready(Tolvar::GameMode*) override {}
    void GameMode_LevelComplete(Tolvar::GameMode*) override {}
    void GameMode_EndPlay(Tolvar::GameMode*) override {}
};

inline engine::DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) {
    return engine::DateTime::FromParts(y, mo, d, h, mi, s, engine::DateTimeKind::Utc);
}

class ProgressionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NewLevel();
    }

    // The persistent game instance with its user record, outside the level's tree.
    Instance* MakeGameInstance() {
        auto* go = engine::GameObject::Create("GameInstance");
        engine::DontDestroyOnLoad(go);
        instance = go->AddComponent<Instance>();
        return instance;
    }
    // A fresh "Main": the old level's objects are gone, storage and the game instance stay.
    void NewLevel() {
        if (root) engine::DestroyImmediate(root);
        root = engine::GameObject::Create("GameMode");
        gm = root->AddComponent<Tolvar::GameMode>();
        hud = Part<HUD>("UI");
        gacha = Part<Gacha>("Gacha");
    }
    template <class T>
    T* Part(const std::string& name) {
        auto* part = engine::GameObject::Create(name, root)->AddComponent<T>();
        if constexpr (std::is_base_of_v<Recorder, T>) part->Log = &calls;
        return part;
    }
    // The level's first frame (its parts looked up, its state made), then the start of play.
    // Whole seconds keep real time on round numbers.
    void StartLevel() {
        Frame(1.0f);
        gm->BeginPlay();
    }
    [[nodiscard]] ZarnPlugin::ItemStore& Items() const { return *gm->GState->Items; }
    [[nodiscard]] float Coef(const std::string& UID) const { return gm->GState->Coefs->GetCoef(UID); }
    [[nodiscard]] std::int32_t Held(const char* Type, const char* UID) const {
        const auto item = Items().Get(Type, UID);
        return item ? item->Amount : -1;
    }
    // Every coefficient the game mode announced, as "UID=value".
    void RecordCoefficients() {
        gm->EventOnCoefUpdate.Add([this](const std::string& UID, float Value) {
            coefs.push_back(UID + "=" + std::to_string(Value).substr(0, 5));
        });
    }

    engine::GameObject* root = nullptr;
    Tolvar::GameMode* gm = nullptr;
    HUD* hud = nullptr;
    Gacha* gacha = nullptr;
    Instance* instance = nullptr;
    Calls calls;
    Calls coefs;
};

}  // namespace progressiontest
