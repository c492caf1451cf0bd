#pragma once
// What the game mode asks of the level's parts: the bomb, card and boost controllers, the bonus
// spawner, the reward boxes, the daily free spin, the HUD, the box timers, the persistent game
// instance, the sound manager, the transition overlay and the world add-amount label. Each part's
// class derives from its interface next to engine::Component; the game mode reaches a part by its
// interface (held in an engine::Ref), so a light stand-in can take the part's place, and it
// skips a part its scene lacks.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/event.h"
#include "framework/audio/i_audio.h"
#include "framework/items/item.h"

namespace ZarnPlugin {
struct BigNum;
struct FLootBox;
struct GachaConfigSO;
}

namespace Tolvar {

class Card;
class GameMode;
struct FUser;

class IBombController {
public:
    virtual ~IBombController() = default;
    virtual void BeginPlay() = 0;  // takes the game mode's board manager
    virtual void EndPlay() = 0;    // leaves the bombs' drag events
    virtual void SpawnNewBombInternal(std::int32_t Lvl, engine::Vector3 Pos) = 0;
};

class ICardsController {
public:
    virtual ~ICardsController() = default;
    virtual void BeginPlay() = 0;
};

class IBoostController {
public:
    virtual ~IBoostController() = default;
    virtual void BeginPlay() = 0;  // loads the saved boosts, then ticks
    virtual void EndPlay() = 0;    // stops ticking
    virtual void Save() = 0;
    virtual void AddBoost(const ZarnPlugin::Item& Boost) = 0;
    // Whether the list of active boosts holds at least one (the offer scheduler waits then).
    [[nodiscard]] virtual bool HasActiveBoosts() const { return false; }
};

class IBonusSpawner {
public:
    virtual ~IBonusSpawner() = default;
    virtual void BeginPlay() = 0;
    virtual void EndPlay() = 0;  // stops ticking
    virtual void GiftCalculations() = 0;
    virtual void OnLevelComplete() = 0;
    // What a gift holds: an item, or for soft currency an amount. An item's MaxAmount of 1 marks
    // a gift offered for a rewarded advertisement, 0 a free one. Both stay empty for nothing.
    virtual void GetGift(std::optional<ZarnPlugin::Item>& OutItem, std::optional<ZarnPlugin::BigNum>& OutBN) = 0;
    // Seconds until free units fill every free place on the board; 0 when they already do.
    [[nodiscard]] virtual double GetFreeunitPickupRemainedTime() const { return 0; }
};

class IGacha {
public:
    virtual ~IGacha() = default;
    virtual void Init(const ZarnPlugin::GachaConfigSO* GConfig) = 0;
    // Never fails: an id no multi-box has gives an empty list.
    virtual std::vector<ZarnPlugin::Item> OpenMultiBox(const std::string& UID) = 0;
};

class IUserSlotMachine {
public:
    virtual ~IUserSlotMachine() = default;
    virtual void Init() = 0;
};

class IUILevel {
public:
    virtual ~IUILevel() = default;
    virtual void BeginPlay() = 0;
    virtual void ShowWelcomeScreen(const ZarnPlugin::BigNum& OfflineProfit, std::int32_t OfflineSec) = 0;
    virtual void ShowTimeSkipPanel(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) = 0;
    virtual void ShowNewCardPanel(const ZarnPlugin::Item& Card) = 0;
    virtual void SetResVFXForItem(engine::Vector3 Position, const ZarnPlugin::Item& I, float Scale) = 0;
    virtual void SetResVFXForBigNum(engine::Vector3 Position) = 0;
    virtual void ShowAddAmountVFX(const ZarnPlugin::Item& I, engine::Vector3 Pos) = 0;
    // A gift offered for a rewarded advertisement: an item, or (GiftItem null) a soft amount.
    virtual void ShowAdGiftPanel(const ZarnPlugin::Item* GiftItem, const ZarnPlugin::BigNum* SoftProfit,
                                 engine::Vector3 Position) = 0;
    // The card upgrade's openers, for the HUD to fill with its panels: the shop, the offer to pay
    // what is missing in hard currency (the action pays), and the success panel.
    virtual void ShowShop() {}
    virtual void ShowNotEnoughRess(std::int32_t /*Elixir*/, std::int32_t /*Cards*/, std::int32_t /*Hard*/,
                                   std::function<void()> /*OnActionClick*/) {}
    virtual void ShowUpgradeSuccessfulPanel(const std::shared_ptr<Card>& /*MyCard*/, float /*OldCoeff*/) {}
};

class IUserBoxTimer {
public:
    virtual ~IUserBoxTimer() = default;
    virtual void Init() = 0;
    // bCanPlayAds: the advertisement box has waited long enough to be played.
    [[nodiscard]] virtual bool CanPlayAds() const { return false; }
    // The free box the timer fills, or null.
    [[nodiscard]] virtual const ZarnPlugin::FLootBox* FreeBox() const { return nullptr; }
};

// The persistent application object, as a level sees it.
class IGameInstance {
public:
    virtual ~IGameInstance() = default;
    // The user record, or null before start-up has made one.
    [[nodiscard]] virtual std::shared_ptr<FUser> GetUserData() const = 0;
    virtual void GameMode_Ready(GameMode* GM) = 0;
    // Carries the level's items into the user record and advances its level index; the game
    // mode writes the record right after.
    virtual void GameMode_LevelComplete(GameMode* GM) = 0;
    // Review prompt, muting, overlay and the reload of "Main".
    virtual void GameMode_EndPlay(GameMode* GM) = 0;
};

// The sound manager (ZarnPlugin::Audio) as a level sees it.
using IAudio = ZarnPlugin::IAudio;

class IUILoaderBetween {
public:
    virtual ~IUILoaderBetween() = default;
    virtual void Show(std::function<void()> OnFinish) = 0;
    virtual void Hide(std::function<void()> OnFinish) = 0;
};

// The add-amount label of the pooled "VFX_AddItem" effect.
class IUIAddItemVFX {
public:
    virtual ~IUIAddItemVFX() = default;
    virtual void BeginPlay(const ZarnPlugin::Item& I) = 0;
    virtual void BeginPlay(const ZarnPlugin::BigNum& BN) = 0;
};

}  // namespace Tolvar
