/*
 * Ties the level's HUD to the game mode: it mirrors currency, items and units on screen and opens
 * panels on request. BeginPlay subscribes to the game's events, starts the child panels and
 * installs callbacks in the unit and building controllers; OnDestroy drops the subscriptions. Most
 * openers load a prefab asynchronously through Spawn or SpawnAndInit, so they carry copies or
 * checked references of what the panel needs. A few panels already live in the scene and are only
 * shown or initialised.
 */
#include "game/interface/ui_level.h"

#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/tween/dotween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/numbers/big_num_store.h"
#include "framework/pool/the_object_pool.h"
#include "framework/ui/panel.h"
#include "game/board/building_controller.h"
#include "game/board/mine.h"
#include "game/board/unit_controller.h"
#include "game/core/game_mode.h"
#include "game/core/constants.h"
#include "game/core/game_state.h"
#include "game/interface/hud_space.h"
#include "game/interface/ui_add_unit_button.h"
#include "game/interface/ui_info_panel.h"
#include "game/interface/ui_popups.h"
#include "game/interface/ui_slot_machine_view.h"
#include "game/interface/ui_res_vfx_bunch.h"
#include "game/interface/ui_upper_ress.h"

namespace Tolvar {

using ZarnPlugin::BigNum;
using ZarnPlugin::Item;
using ZarnPlugin::Panel;

namespace {

constexpr float ShopScrollSec = 0.1f;
constexpr std::size_t MaxInfoPanels = 3;

// Looked up anew on each use, so callers must handle a null when no game mode exists.
GameMode* Mode() { return GameMode::Exist() ? &GameMode::I() : nullptr; }

void ShowShopFromTop(IUIShopPanel& shop) {
    // Shown before the scroll starts, and shown even when the panel has no list.
    shop.Show();
    engine::ScrollRect* list = shop.ScrollView();
    if (!list) return;
    // The tween may outlive the list, so both of its callbacks check a reference. A normalized
    // position of 1 is the top.
    const engine::Ref<engine::ScrollRect> view(list);
    engine::DOTween::To([view] { return view ? view->verticalNormalizedPosition() : 1.f; },
                        [view](float v) {
                            if (view) view->SetVerticalNormalizedPosition(v);
                        },
                        1.f, ShopScrollSec)
        .SetTarget(list);
}

bool IsSceneObjectActive(const engine::Component* c) { return c && c->gameObject().activeSelf(); }

}  // namespace

// ---- Start and end ----

void UILevel::BeginPlay() {
    GameMode* mode = Mode();
    // Without a game mode nothing is started, the child panels included.
    if (!mode) return;
    ToggleSubscriptionToStores(false);  // a second start must not hear every change twice
    ToggleSubscriptionToStores(true);
    ToggleSpinRewards(true);  // before the panel's own handler: the game mode pays first
    if (UIUpperRess) UIUpperRess->BeginPlay();
    if (UILowerButtons) UILowerButtons->BeginPlay();
    if (UISlotMachinePanel) UISlotMachinePanel->Preload();
    if (UnitBtn) {
        // The change events report only later changes, so the button and the unit counter get
        // their first values here.
        UnitBtn->OnNewUnitAdded();
        UnitBtn->UpdateButton(GameMode::GetSoft());
    }
    SetSpawnedUnits();
    if (LevelName) {
        // The index counts from zero and the player from one: index 0 reads as level 1. Widening
        // comes before the addition, so the sum cannot overflow.
        const std::int64_t shown = static_cast<std::int64_t>(mode->GetCurrentLevelIndex()) + 1;
        LevelName->text = ZarnPlugin::Locale::GetText("SID_LEVEL") + std::to_string(shown);
    }
    if (UIShopPanel) UIShopPanel->Preload();
    if (UICardsPanel) UICardsPanel->Preload();
    ToggleSubsToGameModeEvents(true);
    ConnectOpeners(*mode);
    if (UIPopups) {
        // An owner that is already set is kept; the link must be in place before the popups start.
        if (!UIPopups->Level) UIPopups->Level = this;
        UIPopups->BeginPlay();
    }
    // This may destroy the hint object at once, when the level is past the hint limit.
    if (UIHintRoutine) UIHintRoutine->BeginPlay();
}

void UILevel::ToggleSubscriptionToStores(bool bSubs) {
    // Dropped before the game mode is looked up, so unsubscribing works even when the mode is
    // already gone.
    StoreEvents.Disconnect();
    GameMode* mode = Mode();
    if (!bSubs || !mode) return;
    if (mode->GState && mode->GState->BNums)
        StoreEvents += mode->GState->BNums->EventOnBigNumChange.Add<&UILevel::BigNumbersHere_EventOnBigNumChange>(this);
    // Nobody would close a loot-box panel whose asset is missing, and a completed level
    // waits for that close: without the asset the game mode ends the level by itself.
    if (engine::Assets::FindPrefab(UILootboxOpenPanelRef))
        StoreEvents += mode->EventOnGachaBoxOpen.Add<&UILevel::EventOnGachaBoxOpen>(this);
    StoreEvents += mode->EventItemChange.Add<&UILevel::GM_EventOnItemChange>(this);
}

// Connects the slot machine directly to the game mode's handler; the HUD only owns the connection
// and ends it.
void UILevel::ToggleSpinRewards(bool bSubs) {
    SpinRewards.Disconnect();
    GameMode* mode = Mode();
    if (!bSubs || !mode || !UISlotMachinePanel) return;
    if (UISlotMachineView* view = UISlotMachinePanel->GetSlotMachineView())
        SpinRewards = view->FinishSpinsEvent.Add<&GameMode::OnSpinComplete<SpinResultData>>(mode);
}

void UILevel::ConnectOpeners(GameMode& mode) {
    // The controllers keep these callbacks, and OnDestroy does not clear them. Each one checks
    // this reference, so a call after the HUD is gone does nothing.
    const engine::Ref<UILevel> self(this);
    if (UnitController* units = mode.UController.Get()) {
        units->ShowErrorToast = [self](const std::string& Text) {
            if (self) self->ShowInfoPanel(ZarnPlugin::InfoPanelType::ERROR, 0, Text);
        };
    }
    BuildingController* buildings = mode.BController.Get();
    if (!buildings) return;
    FBuildingHooks& hooks = buildings->Hooks;
    hooks.OpenUpgradeMinePanel = [self](Mine& M) {
        if (self) self->OpenUpgradeMinePanel(M);
    };
    hooks.ShowBoxInfoPanel = [self](const std::string& BoxUID, const std::string& InfoTextSID) {
        // This route has neither a price nor a confirm action, so both are passed empty.
        if (self) self->ShowBoxInfoPanel(BoxUID, nullptr, nullptr, InfoTextSID);
    };
    hooks.ShowActivateAllMinesPanel = [self] {
        if (self) self->ShowActivateAllMinesPanel();
    };
    hooks.ShowNextMinePanel = [self] {
        if (self) self->ShowNextMinePanel();
    };
}

void UILevel::ToggleSubsToGameModeEvents(bool bSubs) {
    if (!bSubs) {
        UnitEvents.Disconnect();
        return;
    }
    GameMode* mode = Mode();
    // A second start keeps the connections it already has, unlike the store events, which are
    // dropped and made again.
    if (!mode || UnitEvents.Connected()) return;
    UnitEvents.Disconnect();
    UnitEvents += mode->EventOnUnitAdd.Add<&UILevel::I_EventOnUnitAdd>(this);
    UnitEvents += mode->EventOnUnitRemove.Add<&UILevel::I_EventOnUnitRemove>(this);
}

void UILevel::OnDestroy() {
    ToggleSpinRewards(false);
    ToggleSubscriptionToStores(false);
    ToggleSubsToGameModeEvents(false);
}

// ---- Handlers ----

void UILevel::BigNumbersHere_EventOnBigNumChange(const std::shared_ptr<BigNum>& Current, const BigNum& /*Delta*/) {
    // Soft currency alone is mirrored here. The views receive the new total, not the change.
    if (!Current || Current->UID != Constants::ResUIDs::SOFT) return;
    if (UIUpperRess && UIUpperRess->GoldRes) UIUpperRess->GoldRes->UpdateView(Current->Amount);
    if (UnitBtn) UnitBtn->UpdateButton(Current->Amount);
}

void UILevel::GM_EventOnItemChange(const std::shared_ptr<Item>& Current, std::int32_t Delta, bool /*bInstant*/) {
    if (!Current || Current->UID.empty()) return;
    if (UIUpperRess) UIUpperRess->OnItemChange(Current, Delta);
}

void UILevel::I_EventOnUnitAdd(Unit* /*unit*/) {
    // Only an added unit is reported to the button; a removal changes just the counter.
    if (UnitBtn) UnitBtn->OnNewUnitAdded();
    SetSpawnedUnits();
}

void UILevel::I_EventOnUnitRemove(Unit* /*unit*/) { SetSpawnedUnits(); }

void UILevel::EventOnGachaBoxOpen(const std::string& uid, const std::vector<Item>& Reward) {
    // A completed level waits for this panel's close; when no such panel comes, the rewards are
    // already granted and the level ends here.
    const auto endCompletedLevel = [] {
        GameMode* mode = Mode();
        // A running level goes on after a box. Only one that has stopped running is ended here.
        if (mode && mode->GState && !mode->GState->bRunnnig) mode->EndPlay();
    };
    SpawnOr(
        UILootboxOpenPanelRef,
        [uid, Reward, endCompletedLevel](Panel* panel) {
            // A prefab can load and still lack the expected panel. SpawnOr does not count that as
            // a failure, so it is handled here as well.
            auto* box = dynamic_cast<IUILootboxOpenPanel*>(panel);
            if (box) box->Init(uid, Reward);
            else endCompletedLevel();
        },
        endCompletedLevel);
}

void UILevel::SetSpawnedUnits() {
    const GameMode* mode = Mode();
    const GameState* state = mode ? mode->GState.get() : nullptr;
    if (!state || !SpawnedUnits) return;
    const engine::Vector2Int units = state->UnitsInGame;
    SpawnedUnits->text = fmt::format("{0}/{1}", units.x, units.y);
    // Entry 1 is used only when x exceeds y: 4/4 takes entry 0 and 5/4 takes entry 1. A list too
    // short for the entry leaves the colour unchanged.
    const std::size_t entry = units.y < units.x ? 1 : 0;
    if (entry < TextColors.size()) SpawnedUnits->color = TextColors[entry];
}

// ---- Spawning ----

void UILevel::Spawn(const std::string& Ref, SpawnCallback Callback) { SpawnOr(Ref, std::move(Callback), nullptr); }

// Calls one of the two callbacks once the load ends: OnFailed when nothing was made, otherwise
// Callback. The panel given to Callback is null if the prefab has no Panel component, so callers
// check it. Either callback may be empty.
void UILevel::SpawnOr(const std::string& Ref, SpawnCallback Callback, std::function<void()> OnFailed) {
    engine::Assets::InstantiateAsync(Ref, UIPanels.Get(), [Callback = std::move(Callback),
                                                           OnFailed = std::move(OnFailed)](engine::GameObject* made) {
        if (!made) {  // the loader has said why
            if (OnFailed) OnFailed();
            return;
        }
        if (Callback) Callback(made->GetComponent<Panel>());
    });
}

template <class T, class InitCall>
void UILevel::SpawnAndInit(const std::string& Ref, InitCall Init) {
    Spawn(Ref, [Init = std::move(Init)](Panel* panel) {
        // The cast goes from Panel to an interface it may also implement. A panel that lacks it
        // stays as loaded, without Init.
        if (auto* typed = dynamic_cast<T*>(panel)) Init(*typed);
    });
}

// ---- Openers ----

void UILevel::ShowBoostProfit() {
    SpawnAndInit<IUIBoostPanel>(UIBoostPanelRef, [](IUIBoostPanel& p) { p.Init(); });
}

void UILevel::ShowShop() {
    if (!UIShopPanel) {
        engine::Debug::LogWarning("No shop panel in the scene", this);
        return;
    }
    // An open shop is left alone, or its list would jump back to the top under the player's
    // finger.
    if (IsSceneObjectActive(UIShopPanel.As<engine::Component>())) return;
    ShowShopFromTop(*UIShopPanel);
}

void UILevel::ShowSlotsMachine() {
    if (!UISlotMachinePanel) {
        engine::Debug::LogWarning("No slot-machine panel in the scene", this);
        return;
    }
    UISlotMachinePanel->ShowPanel();
}

void UILevel::ShowCards() {
    if (!UICardsPanel) {
        engine::Debug::LogWarning("No cards panel in the scene", this);
        return;
    }
    UICardsPanel->ShowPanel();
}

void UILevel::ShowUpgradeCardPanel(const std::shared_ptr<Card>& MyCard) {
    // Checked before loading, so no panel appears without a card to show.
    if (!MyCard) return;
    SpawnAndInit<IUICardUpgradePopupPanel>(UIUpgradePopUpRef,
                                           [MyCard](IUICardUpgradePopupPanel& p) { p.Init(MyCard, true); });
}

void UILevel::ShowInfoPanel(ZarnPlugin::InfoPanelType Type, std::int32_t Seconds, const std::string& LocaledText) {
    // Destroyed toasts leave empty references behind. They go first, so that the count is right
    // and the front entry can be used without a check.
    std::erase_if(InfoPanels, [](const engine::Ref<UIInfoPanel>& p) { return !p; });
    if (InfoPanels.size() >= MaxInfoPanels) {
        engine::Ref<UIInfoPanel> oldest = InfoPanels.front();
        InfoPanels.pop_front();
        // The front is the toast used longest ago. With A, B and C listed, a new message goes to
        // A, which is drawn above its siblings and moves to the back: B, C, A.
        oldest->Init(Type, Seconds, LocaledText);
        oldest->transform().SetAsLastSibling();
        InfoPanels.push_back(oldest);
        return;
    }
    const engine::Ref<UILevel> self(this);
    Spawn(UIInfoPanelRef, [self, Type, Seconds, LocaledText](Panel* panel) {
        auto* toast = dynamic_cast<UIInfoPanel*>(panel);
        if (!toast) return;
        toast->Init(Type, Seconds, LocaledText);
        // Joins the list only after it has loaded, and only if the HUD still exists; the toast
        // shows its message either way.
        if (self) self->InfoPanels.emplace_back(toast);
    });
}

void UILevel::ShowNextMinePanel() {
    SpawnAndInit<IUINextMinePanel>(UINextMinePanelRef, [](IUINextMinePanel& p) { p.Init(); });
}

void UILevel::ShowNewCardPanel(const Item& item) {
    SpawnAndInit<IUINewCardPanel>(UINewCardRef, [item](IUINewCardPanel& p) { p.Init(item); });
}

void UILevel::ShowBoxInfoPanel(const std::string& MultiBoxUID, std::function<void()> OnOkClick, const Item* HardPrice,
                               const std::string& Info) {
    // The caller's pointer may not last until the panel has loaded, so the price is copied and
    // Init receives a pointer to the copy. Without a price it receives null.
    std::optional<Item> price;
    if (HardPrice) price = *HardPrice;
    SpawnAndInit<IUIBoxInfoPanel>(UIBoxInfoPanelRef, [MultiBoxUID, OnOkClick = std::move(OnOkClick), price,
                                                      Info](IUIBoxInfoPanel& p) {
        p.Init(MultiBoxUID, OnOkClick, price ? &*price : nullptr, Info);
    });
}

void UILevel::ShowUpgradeSuccessfulPanel(const std::shared_ptr<Card>& MyCard, float OldCoeff) {
    if (!MyCard) return;
    SpawnAndInit<IUIUpgradedPanel>(UIUpSuccessfulPanelRef,
                                   [MyCard, OldCoeff](IUIUpgradedPanel& p) { p.Init(MyCard, OldCoeff); });
}

void UILevel::OpenUpgradeMinePanel(Mine& mine) {
    // The reference lets the callback notice a mine destroyed during the load.
    const engine::Ref<Mine> target(&mine);
    Spawn(UIUpgradeMinePanelRef, [target](Panel* panel) {
        // The panel may carry no such component, and the mine may be gone by the time it arrives.
        auto* popup = panel ? panel->GetComponent<IUIMineUpgradePopupPanel>() : nullptr;
        if (popup && target) popup->Init(*target);
    });
}

void UILevel::ShowActivateAllMinesPanel() {
    Spawn(UIActivateAllMinesPanelRef, [](Panel* panel) {
        if (panel) panel->Show();
    });
}

void UILevel::ShowWelcomeScreen(const BigNum& OfflineProfit, std::int32_t OfflineSec) {
    if (!UIWelcomeBackPanel) {
        // The missing panel costs only the display here, so the amounts are written to the log.
        engine::Debug::LogWarning(fmt::format("No welcome-back panel in the scene: {0} earned in {1} s",
                                              OfflineProfit.Amount.get_str(), OfflineSec),
                                  this);
        return;
    }
    UIWelcomeBackPanel->Init(OfflineProfit, OfflineSec);
}

void UILevel::ShowTimeSkipPanel(const BigNum& Profit, std::int32_t Seconds) {
    SpawnAndInit<IUITimeSkipPanel>(TimeSkipPanelRef, [Profit, Seconds](IUITimeSkipPanel& p) { p.Init(Profit, Seconds); });
}

void UILevel::ShowNotEnoughRess(std::int32_t Elixir, std::int32_t Cards, std::int32_t Hard,
                                std::function<void()> OnActionClick) {
    // A second tap on upgrade while the offer loads would stack two offers for one upgrade.
    if (bNotEnoughLoading) return;
    bNotEnoughLoading = true;
    const engine::Ref<UILevel> self(this);
    engine::Assets::InstantiateAsync(
        UINotEnoughPanelRef, UIPanels.Get(),
        [self, Elixir, Cards, Hard, OnActionClick = std::move(OnActionClick)](engine::GameObject* made) {
            // Cleared before the result is examined, so a failed load does not block later offers.
            if (self) self->bNotEnoughLoading = false;
            auto* offer = made ? dynamic_cast<IUINotEnoughRessPanel*>(made->GetComponent<Panel>()) : nullptr;
            if (offer) offer->Init(Elixir, Cards, Hard, OnActionClick);
        });
}

void UILevel::ShowAdGiftPanel(const Item* GiftItem, const BigNum* SoftProfit, engine::Vector3 Position) {
    // Both gifts are copied for the length of the load. Optionals keep an absent gift absent,
    // which matters because the panel's Init chooses by which pointer is set.
    std::optional<Item> gift;
    std::optional<BigNum> soft;
    if (GiftItem) gift = *GiftItem;
    if (SoftProfit) soft = *SoftProfit;
    SpawnAndInit<IUIGiftForAdPanel>(UIGiftForAdPanelRef, [gift, soft, Position](IUIGiftForAdPanel& p) {
        p.Init(gift ? &*gift : nullptr, soft ? &*soft : nullptr, Position);
    });
}

void UILevel::ShowSettingPanel() {
    Spawn(UISettingPanelRef, [](Panel* panel) {
        if (panel) panel->Show();
    });
}

// ---- Reward effects ----

UIResVFXBunch* UILevel::SpawnResVFXBunch() {
    // Returns null without a prefab, a copy or the component, and the callers then skip the
    // effect.
    if (!UIResVFXPrefab) return nullptr;
    engine::GameObject* copy = engine::Assets::Instantiate(UIResVFXPrefab, &transform());
    return copy ? copy->GetComponent<UIResVFXBunch>() : nullptr;
}

UIResView* UILevel::ResViewFor(const std::string& UID) const {
    if (!UIUpperRess) return nullptr;
    if (UID == Constants::ResUIDs::SOFT) return UIUpperRess->GoldRes.Get();
    if (UID == Constants::ResUIDs::HARD) return UIUpperRess->HardRes.Get();
    // Everything that is neither soft nor hard currency flies to the elixir view, whatever its
    // UID.
    return UIUpperRess->ElixirRes.Get();
}

void UILevel::SetResVFXForItem(engine::Vector3 Position, const Item& I, float Scale) {
    const UIResView* view = ResViewFor(I.UID);
    // A missing view or icon does not stop the effect; the bunch is then started with a null
    // target.
    engine::Image* icon = view ? view->ResIcons.Get() : nullptr;
    if (UIResVFXBunch* bunch = SpawnResVFXBunch())
        bunch->Init(&I, icon ? &icon->transform() : nullptr, Position, Scale);
}

void UILevel::SetResVFXForBigNum(engine::Vector3 Position) {
    const UIResView* view = ResViewFor(Constants::ResUIDs::SOFT);
    engine::Image* icon = view ? view->ResIcons.Get() : nullptr;
    // The null item marks a soft-currency effect, which takes no scale from the caller and uses 1.
    if (UIResVFXBunch* bunch = SpawnResVFXBunch()) bunch->Init(nullptr, icon ? &icon->transform() : nullptr, Position, 1);
}

void UILevel::ShowAddAmountVFX(const Item& I, engine::Vector3 Pos) {
    // Comes from a pool, so the object may still carry the state of an earlier use; parent,
    // position and scale are set again.
    engine::GameObject* go = ZarnPlugin::TheObjectPool::Get(Constants::VFX::AddItemAmountOnUI);
    if (!go) return;
    go->transform().SetParent(&transform(), false);
    // The position is converted from board space to this canvas after parenting. Without a canvas
    // the object keeps the place it had.
    if (const auto* canvas = GetComponentInParent<engine::Canvas>(true))
        go->transform().SetPosition(HudSpace::BoardToCanvas(Pos, *canvas));
    go->transform().localScale = engine::Vector3::one();
    if (auto* label = go->GetComponent<IUIAddItemVFX>()) label->BeginPlay(I);
}

}  // namespace Tolvar
