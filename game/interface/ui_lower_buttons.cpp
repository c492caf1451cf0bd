/*
 * Runs the bottom bar of the HUD: button locks by level, notification marks, the boost countdown
 * and the free egg timer. BeginPlay looks up the game mode's parts, sets each mark from their
 * present state and subscribes to their changes, so events need only report what differs
 * afterwards. The two timers are coroutines that read the remaining time from its owner on each
 * pass and count nothing themselves. BeginPlay may run again, so it drops the old subscriptions
 * and replaces running timers.
 */
#include "game/interface/ui_lower_buttons.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/board/bonus_spawner.h"
#include "game/board/unit_controller.h"
#include "game/core/bonuses_config_so.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/general_config_so.h"
#include "game/interface/show_hide_element.h"
#include "game/interface/ui_button_state.h"
#include "game/progression/boost_controller.h"
#include "game/progression/user_box_timer.h"
#include "game/progression/user_slot_machine.h"

namespace Tolvar {

namespace {

const GeneralConfigSO& General() {
    static const GeneralConfigSO defaults;
    // The static defaults stand in when there is no config, so the returned reference stays valid
    // and callers need no null check.
    return Configs::Exist() && Configs::I().General ? *Configs::I().General : defaults;
}

float UnitTimespan() {
    static const BonusesConfigSO defaults;
    return Configs::Exist() && Configs::I().Bonuses ? Configs::I().Bonuses->UnitTimespan : defaults.UnitTimespan;
}

GameMode* Mode() { return GameMode::Exist() ? &GameMode::I() : nullptr; }

void SetActive(const engine::Ref<engine::GameObject>& go, bool bActive) {
    if (go) go->SetActive(bActive);
}

}  // namespace

void UILowerButtons::BeginPlay() {
    GameMode* mode = Mode();
    if (!mode) return;
    // Both countdowns wait this long between refreshes, so it is set before either can start.
    OneSec = 1;
    ToggleSubscriptions(false);  // a second start must not hear every change twice
    // These lookups must follow the unsubscribing above, which also clears both pointers, and come
    // before CanOpenBox, which answers false without a timer.
    BoxTimer = mode->UserBoxTimer.As<UserBoxTimer>();
    UserSM = mode->UserSM.As<UserSlotMachine>();
    SetActive(ShopNotification, CanOpenBox());
    ToggleSubscriptions(true);

    const std::int32_t index = mode->GetCurrentLevelIndex();
    const GeneralConfigSO& general = General();
    // The unlock level itself is open: with a setting of 3, index 2 is locked and index 3 is not.
    if (ShopButton) ShopButton->SetLocked(index < general.BottomButton_UnlockLevel_Shop);
    if (CardsButton) CardsButton->SetLocked(index < general.BottomButton_UnlockLevel_Cards);
    if (RouletteButton) RouletteButton->SetLocked(index < general.BottomButton_UnlockLevel_Slots);
    if (EventsButton) EventsButton->SetLocked(index < general.BottomButton_UnlockLevel_Events);

    SetBoostOnStart();
    // Called by hand because the event reports only later changes; without a slot machine it shows
    // no free spin.
    OnSlotMachineChangeState(UserSM && UserSM->CanPlayFreeWheel());

    const engine::Component* bonuses = mode->Bonuses.As<engine::Component>();
    if (bonuses && bonuses->enabled()) {
        StopCoroutine(FreeEggTimer);
        FreeEggTimer = StartCoroutine(FreeEggCountdown());
        const UnitController* units = mode->UController.Get();
        // The hint appears only on the exact level that unlocks bonuses, and only while the board
        // has no units. In every other case the code falls through to CloseTimerHint, which
        // removes it.
        if (index == general.BonusesUnlockLevel && units && units->UnitsCount() == 0) {
            ShowTimerHint();
            return;
        }
    } else {
        // Hiding the timer also ends a countdown left from an earlier start, since its loop stops
        // once this object is inactive.
        SetActive(FreeEggTimerGO, false);
    }
    CloseTimerHint();
}

void UILowerButtons::SetBoostOnStart() {
    GameMode* mode = Mode();
    // This subscription is made here, not in ToggleSubscriptions, so it is dropped here too before
    // a new one replaces it.
    BoostEvents.Disconnect();
    BoostController* boosts = mode ? mode->BSTController.As<BoostController>() : nullptr;
    std::shared_ptr<BoostInfo> running;
    if (boosts) {
        BoostEvents = boosts->OnBoostUpdateEvent.Add<&UILowerButtons::OnBoostUpdateEvent>(this);
        if (boosts->ActiveBoosts) running = boosts->ActiveBoosts->Get(Constants::ResUIDs::BOOST_ALLMINING);
    }
    // The mark invites the player to start a boost, so it shows only while none of this kind is
    // running.
    SetActive(BoostsNotification, !running);
    if (running) StartBoostCountdown(running);
    if (BoostContainer) BoostContainer->Show(false);
}

void UILowerButtons::OnSlotMachineChangeState(bool bHasFree) {
    SetActive(SlotsNotification, bHasFree);
    const std::size_t entry = bHasFree ? 1 : 0;
    // Entry 0 is the plain frame and entry 1 the one for a free spin; a list too short leaves the
    // colour alone.
    if (RouletteFrame && entry < RouletteFrameColors.size()) RouletteFrame->color = RouletteFrameColors[entry];
}

void UILowerButtons::OnBoxUpdated(const std::shared_ptr<ZarnPlugin::FLootBox>& /*Box*/) {
    SetActive(ShopNotification, CanOpenBox());
}

void UILowerButtons::OnBoostUpdateEvent(const std::shared_ptr<BoostInfo>& BI, bool bAdded) {
    // The button tracks this one boost; news of others must not touch its label or timer.
    if (!BI || BI->UID != Constants::ResUIDs::BOOST_ALLMINING) return;
    SetActive(BoostsNotification, !bAdded);
    // Stopped before the label changes, or the old countdown could write its time over the boost's
    // name.
    StopCoroutine(BoostTimer);
    BoostTimer = {};
    if (bAdded) StartBoostCountdown(BI);
    else if (BoostLabel) BoostLabel->text = ZarnPlugin::Locale::GetText("SID_BOOST");
}

void UILowerButtons::CloseTimerHint() {
    engine::GameObject* hint = FreeEggTimerHint.Get();
    if (!hint) return;
    hint->SetActive(false);
    // The hint goes for good, so a later ShowTimerHint has nothing to show.
    engine::Destroy(hint);
}

void UILowerButtons::OnDestroy() { ToggleSubscriptions(false); }

// ---- Inside ----

bool UILowerButtons::CanOpenBox() const { return BoxTimer && BoxTimer->CanOpenBox(); }

void UILowerButtons::ToggleSubscriptions(bool bSubs) {
    if (bSubs) {
        if (BoxTimer) PartEvents += BoxTimer->OnBoxUpdate.Add<&UILowerButtons::OnBoxUpdated>(this);
        if (UserSM) PartEvents += UserSM->OnSlotsUpdated.Add<&UILowerButtons::OnSlotMachineChangeState>(this);
        return;
    }
    // Turning off also drops the boost subscription and the part pointers, so turning on again
    // needs BeginPlay to look the parts up first.
    PartEvents.Disconnect();
    BoostEvents.Disconnect();
    BoxTimer = nullptr;
    UserSM = nullptr;
}

void UILowerButtons::StartBoostCountdown(const std::shared_ptr<BoostInfo>& BI) {
    // Two countdowns at once would both write to the same label.
    StopCoroutine(BoostTimer);
    BoostTimer = StartCoroutine(BoostCountdown(BI));
}

void UILowerButtons::ShowTimerHint() {
    engine::GameObject* hint = FreeEggTimerHint.Get();
    if (!hint) return;
    hint->SetActive(true);
    const engine::Ref<engine::Button> button(hint->GetComponent<engine::Button>());
    // The button accepts taps only at full size. CloseTimerHint can destroy the hint while it
    // grows, hence the checked reference.
    engine::DOScale(hint->transform(), 1.f, HintScaleSec).OnComplete([button] {
        if (button) button->interactable = true;
    });
}

engine::Routine UILowerButtons::BoostCountdown(std::weak_ptr<BoostInfo> Boost) {
    for (;;) {
        // Locked anew on each pass, so the loop ends by itself once the boost has been released
        // elsewhere.
        const std::shared_ptr<BoostInfo> boost = Boost.lock();
        if (!boost || !(boost->RemainedTime > 0)) co_return;  // the label keeps its last text
        if (BoostLabel) BoostLabel->text = ZarnPlugin::TimerFormat::ShortTime(boost->RemainedTime);
        co_await engine::WaitForSeconds{OneSec};
    }
}

engine::Routine UILowerButtons::FreeEggCountdown() {
    const float total = UnitTimespan();
    if (FreeEggTimerSlider) FreeEggTimerSlider->SetMaxValue(total);
    for (;;) {
        if (!FreeEggTimerGO || !FreeEggTimerGO->activeSelf()) co_return;
        const GameMode* mode = Mode();
        const auto* spawner = mode ? mode->Bonuses.As<BonusSpawner>() : nullptr;
        // Without a spawner the timer shows the full span and an empty slider.
        const float left = spawner ? spawner->RemainedTimeTillNextUnit : total;
        if (FreeEggTimerText) FreeEggTimerText->text = ZarnPlugin::TimerFormat::ShortTime(left);
        // The slider fills as time runs out: with a span of 30 and 12 left it stands at 18.
        if (FreeEggTimerSlider) FreeEggTimerSlider->SetValue(total - left);
        co_await engine::WaitForSeconds{OneSec};
    }
}

}  // namespace Tolvar
