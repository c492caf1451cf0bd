#pragma once
// UILevel: the root of the level's heads-up display and the game mode's handle on the
// interface. It starts the HUD's parts when play begins, keeps the soft-currency counter, the
// unit counter and the level name current, and opens every panel of the level: the scene's own
// panels directly, every other one spawned from its asset reference under UIPanels, tested
// for its kind and then initialised. Game logic opens panels only through these openers.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/connection.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "framework/ui/info_panel_type.h"
#include "game/core/game_mode_parts.h"
#include "game/interface/ui_level_panels.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace ZarnPlugin {
struct BigNum;
class BigNumStore;
class Panel;
}  // namespace ZarnPlugin

namespace Tolvar {

class Card;
class Mine;
class Unit;
class UIAddUnitButton;
class UIInfoPanel;
class UIPopups;
class UISlotMachineView;
class UIResVFXBunch;
class UIResView;
class UIUpperRess;

class UILevel : public engine::Component, public IUILevel {
public:
    using SpawnCallback = std::function<void(ZarnPlugin::Panel*)>;

    engine::Ref<Tolvar::UIUpperRess> UIUpperRess;
    engine::Prefab UIResVFXPrefab;  // the reward-icon bunch, copied for every reward
    engine::Ref<engine::Text> SpawnedUnits;
    engine::Ref<engine::Text> LevelName;
    engine::Ref<engine::Transform> UIPanels;
    std::string UILootboxOpenPanelRef;
    std::string UINextMinePanelRef;
    std::string UIUpgradePopUpRef;
    std::string UINewCardRef;
    std::string UIUpgradeMinePanelRef;
    std::string UIActivateAllMinesPanelRef;
    std::string UINotEnoughPanelRef;
    std::string UISettingPanelRef;
    std::string UIBoxInfoPanelRef;
    std::string UIInfoPanelRef;
    std::string TimeSkipPanelRef;
    std::string UIBoostPanelRef;
    std::string UIGiftForAdPanelRef;
    std::string UIUpSuccessfulPanelRef;
    engine::Ref<IUIWelcomeBackPanel> UIWelcomeBackPanel;
    engine::Ref<IUISlotMachinePanel> UISlotMachinePanel;
    engine::Ref<IUIShopPanel> UIShopPanel;
    engine::Ref<IUICardsPanel> UICardsPanel;
    engine::Ref<IUILowerButtons> UILowerButtons;
    engine::Ref<Tolvar::UIPopups> UIPopups;
    engine::Ref<IUIHintRoutine> UIHintRoutine;
    std::vector<engine::Color> TextColors;  // unit counter: 0 within the limit, 1 over it
    engine::Ref<UIAddUnitButton> UnitBtn;
    std::deque<engine::Ref<UIInfoPanel>> InfoPanels;  // live toasts, oldest first

    // ---- Start and end ----
    void BeginPlay() override;
    void ToggleSubsToGameModeEvents(bool bSubs);
    void OnDestroy() override;

    // ---- Handlers ----
    void BigNumbersHere_EventOnBigNumChange(const std::shared_ptr<ZarnPlugin::BigNum>& Current,
                                            const ZarnPlugin::BigNum& Delta);
    void GM_EventOnItemChange(const std::shared_ptr<ZarnPlugin::Item>& Current, std::int32_t Delta, bool bInstant);
    void I_EventOnUnitAdd(Unit* unit);
    void I_EventOnUnitRemove(Unit* unit);
    void EventOnGachaBoxOpen(const std::string& uid, const std::vector<ZarnPlugin::Item>& Reward);
    void SetSpawnedUnits();

    // ---- Spawning ----
    // A new panel under UIPanels; Callback gets its Panel (null when it has none) once it is
    // made, and is never called when the asset fails to load.
    void Spawn(const std::string& Ref, SpawnCallback Callback);

    // ---- Openers ----
    void ShowBoostProfit();
    void ShowShop() override;
    void ShowSlotsMachine();
    void ShowCards();
    void ShowUpgradeCardPanel(const std::shared_ptr<Card>& MyCard);
    void ShowInfoPanel(ZarnPlugin::InfoPanelType Type, std::int32_t Seconds, const std::string& LocaledText);
    void ShowNextMinePanel();
    void ShowNewCardPanel(const ZarnPlugin::Item& item) override;
    void ShowBoxInfoPanel(const std::string& MultiBoxUID, std::function<void()> OnOkClick,
                          const ZarnPlugin::Item* HardPrice, const std::string& Info);
    void ShowUpgradeSuccessfulPanel(const std::shared_ptr<Card>& MyCard, float OldCoeff) override;
    void OpenUpgradeMinePanel(Mine& mine);
    void ShowActivateAllMinesPanel();
    void ShowWelcomeScreen(const ZarnPlugin::BigNum& OfflineProfit, std::int32_t OfflineSec) override;
    void ShowTimeSkipPanel(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) override;
    void ShowNotEnoughRess(std::int32_t Elixir, std::int32_t Cards, std::int32_t Hard,
                           std::function<void()> OnActionClick) override;
    void ShowAdGiftPanel(const ZarnPlugin::Item* GiftItem, const ZarnPlugin::BigNum* SoftProfit,
                         engine::Vector3 Position) override;
    void ShowSettingPanel();

    // ---- Reward effects: icons fly from a board point to their counter; labels rise there ----
    // (a panel passes the board point under its element: HudSpace::BoardPointUnder)
    void SetResVFXForItem(engine::Vector3 Position, const ZarnPlugin::Item& I, float Scale) override;
    void SetResVFXForBigNum(engine::Vector3 Position) override;
    void ShowAddAmountVFX(const ZarnPlugin::Item& I, engine::Vector3 Pos) override;

private:
    // Spawns Ref and hands the arrived panel to Init when it is of kind T.
    template <class T, class InitCall>
    void SpawnAndInit(const std::string& Ref, InitCall Init);
    // Spawn, with OnFailed called instead when the asset makes nothing.
    void SpawnOr(const std::string& Ref, SpawnCallback Callback, std::function<void()> OnFailed);
    void ToggleSubscriptionToStores(bool bSubs);
    // The game mode pays what the slot machine's finished spins win.
    void ToggleSpinRewards(bool bSubs);
    // The board's controllers open the HUD's panels and toasts through their hooks.
    void ConnectOpeners(GameMode& mode);
    UIResVFXBunch* SpawnResVFXBunch();
    // The counter an item's icons fly to: gems and coins their own, everything else elixir's.
    [[nodiscard]] UIResView* ResViewFor(const std::string& UID) const;

    engine::ScopedConnections StoreEvents;  // the big numbers, the items and the loot boxes
    engine::ScopedConnections UnitEvents;
    engine::ScopedConnection SpinRewards;   // the game mode's, made by the HUD
    bool bNotEnoughLoading = false;
};

}  // namespace Tolvar
