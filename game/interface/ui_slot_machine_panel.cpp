/*
 * Runs the slot machine panel around its view: the free spin, the spin for an advertisement, the
 * countdown to the next free spin, and the opening and closing animation. A spin begins by locking
 * the buttons, and the view's finish or error event unlocks them. Preload connects those events
 * for the panel's whole life, whereas the countdown and the advertisement callbacks last only
 * while the panel is enabled.
 */
#include "game/interface/ui_slot_machine_panel.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/time/clock.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "framework/ui/info_panel_type.h"
#include "game/core/game_instance.h"
#include "game/core/game_mode.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_slot_machine_view.h"
#include "game/progression/ads_manager.h"
#include "game/progression/user_slot_machine.h"

namespace Tolvar {

// Counts to the next local midnight, rounded up: at 23:59:29.6 the remaining 30.4 s become 31. At
// midnight exactly the result is a full day, 86400, not 0.
double UISlotMachinePanel::SecondsToFreeSpin() {
    const engine::DateTime now = engine::Clock::Current().LocalNow();
    return std::ceil(now.Date().AddDays(1).SecondsSince(now));
}

void UISlotMachinePanel::Preload() {
    UserSM = GameMode::Exist() ? dynamic_cast<UserSlotMachine*>(GameMode::I().UserSM.Get()) : nullptr;
    const bool bFree = UserSM && UserSM->CanPlayFreeWheel();
    if (SlotMachineView) SlotMachineView->Preload(bFree);
    if (GameInstance::Exist()) NextString = ZarnPlugin::Locale::GetText("SID_FREE_IN");
    ToggleSubscriptions(false);  // a second start must not hear every spin twice
    ToggleSubscriptions(true);
    UpdateButtons(bFree);
}

// Passing true adds connections without looking for existing ones, so a caller has to disconnect
// first, as Preload does.
void UISlotMachinePanel::ToggleSubscriptions(bool bSubs) {
    if (!bSubs) {
        PanelEvents.Disconnect();
        return;
    }
    if (UserSlotMachine* user = UserSM.Get()) PanelEvents += user->OnSlotsUpdated.Add<&UISlotMachinePanel::OnSlotsUpdated>(this);
    UISlotMachineView* view = SlotMachineView.Get();
    if (!view) return;
    PanelEvents += view->OnErrorEvent.Add<&UISlotMachinePanel::OnErrorAction>(this);
    PanelEvents += view->FinishSpinsEvent.Add<&UISlotMachinePanel::OnSpinComplete>(this);
}

void UISlotMachinePanel::ShowPanel() {
    if (gameObject().activeSelf()) return;
    Show();
    // Preload may have enabled the label while the panel was inactive, when no coroutine could
    // start. Starting here also reads the clock afresh after the panel was hidden.
    if (TimerLabel && TimerLabel->enabled()) StartCountdown();
}

void UISlotMachinePanel::OnFreeSpinClick() {
    // Lock before spinning, so that a second tap cannot start another spin; OnSpinComplete or
    // OnErrorAction unlocks.
    SetButtonsInteractable(false);
    if (SlotMachineView) SlotMachineView->Spin();
    if (UserSM) UserSM->OnFreeSpinTaken();
}

void UISlotMachinePanel::OnAdClick() {
    // The lock comes before the request, so a callback that arrives during the call is not
    // overridden by it.
    SetButtonsInteractable(false);
    if (AdsManager::I().TryShowAd<&UISlotMachinePanel::OnFinishAds, &UISlotMachinePanel::OnAdsCancelled>(
            this, AdPlacement, true))
        return;
    // No advertisement was started, so no callback will unlock the buttons; that is done here
    // after the message.
    if (auto* level = GetComponentInParent<UILevel>(true))
        level->ShowInfoPanel(ZarnPlugin::InfoPanelType::NO_ADS, -1, "");
    SetButtonsInteractable(true);
}

// On success the buttons stay locked, because the spin has only begun and its end unlocks them. On
// failure they are released at once.
void UISlotMachinePanel::OnFinishAds(bool bSuccess) {
    if (bSuccess) {
        if (SlotMachineView) StartCoroutine(SlotMachineView->SpinForAd());
        if (UserSM) UserSM->OnAdSpinTaken();
        UpdateButtons(false);
    } else {
        SetButtonsInteractable(true);
    }
    UnsubscribeAds();
}

void UISlotMachinePanel::OnAdsCancelled() {
    UnsubscribeAds();
    SetButtonsInteractable(true);
}

// The manager may already be gone when the panel is disabled or destroyed, hence the test.
void UISlotMachinePanel::UnsubscribeAds() {
    if (AdsManager::Exist())
        AdsManager::I().Subscribe<&UISlotMachinePanel::OnFinishAds, &UISlotMachinePanel::OnAdsCancelled>(this, false);
}

void UISlotMachinePanel::OnSlotsUpdated(bool bFree) {
    if (SlotMachineView) SlotMachineView->UpdateButtons(bFree);
}

void UISlotMachinePanel::UpdateButtons(bool bHaveFreeSpin) {
    // Starts the countdown only when the label was hidden, so repeated updates do not restart one
    // that is already showing.
    if (!bHaveFreeSpin && TimerLabel && !TimerLabel->enabled()) {
        TimerLabel->SetEnabled(true);
        StartCountdown();
    }
    if (TimerLabel) TimerLabel->SetEnabled(!bHaveFreeSpin);
    if (SlotMachineView) SlotMachineView->UpdateButtons(bHaveFreeSpin);
}

void UISlotMachinePanel::StartCountdown() {
    // Only the countdown restarts: a spin waiting for its advertisement runs on this panel too.
    StopCoroutine(Countdown);
    Countdown = {};
    // An inactive panel gets no countdown here; ShowPanel starts it on opening.
    if (gameObject().activeInHierarchy()) Countdown = StartCoroutine(CountdownRoutine());
}

// Counts down by itself without reading the clock again. From 3 it writes 3, 2 and 1, then hides
// the label on the fourth pass.
engine::Routine UISlotMachinePanel::CountdownRoutine() {
    if (TimerLabel) TimerLabel->SetEnabled(true);
    double SecondsLeft = SecondsToFreeSpin();
    for (;;) {
        if (SecondsLeft <= 0) {
            if (TimerLabel) TimerLabel->SetEnabled(false);
            // Midnight has come: the day's free spin is back.
            if (UserSM && UserSM->CanPlayFreeWheel() && SlotMachineView) SlotMachineView->UpdateButtons(true);
            co_return;
        }
        if (TimerLabel) TimerLabel->text = NextString + " " + ZarnPlugin::TimerFormat::TimeWithoutLocale(SecondsLeft);
        SecondsLeft -= 1;
        co_await engine::WaitForSeconds{CountdownStepSec};
    }
}

// The close button is locked too, so the player cannot leave in the middle of a spin.
void UISlotMachinePanel::SetButtonsInteractable(bool bActive) {
    if (CloseButton) CloseButton->interactable = bActive;
    if (InnerCGroup) InnerCGroup->blocksRaycasts = bActive;
    if (SlotMachineView) SlotMachineView->SetCanvasInteractable(bActive);
}

void UISlotMachinePanel::OnErrorAction() { SetButtonsInteractable(true); }

void UISlotMachinePanel::OnSpinComplete(const SpinResultData& /*srd*/, const engine::Transform* /*SlotsPosition*/) {
    UpdateButtons(false);
    SetButtonsInteractable(true);
}

// ---- Show and close, on unscaled time ----

void UISlotMachinePanel::OnShowStart() {
    gameObject().SetActive(true);
    if (InnerCGroup) InnerCGroup->blocksRaycasts = false;
    if (Background) {
        Background->color.a = 0;
        engine::DOFade(*Background, BackgroundAlpha, FadeInSec).SetUpdate(true);
    }
    const engine::Ref<UISlotMachinePanel> self(this);
    const auto finish = [self] {
        if (self) self->OnShowFinish();
    };
    if (ScalableRect) {
        // Closing leaves the scale at zero in x and y, so without this reset a reopened panel
        // would stay invisible.
        ScalableRect->localScale = engine::Vector3::one();
        engine::DOPunchScale(*ScalableRect, {0.2f, 0.2f, 0}, PunchSec, 1, 1).SetUpdate(true).OnComplete(finish);
    } else {
        // With nothing to animate, a timer still has to call OnShowFinish, or the input blocked
        // above would never come back.
        engine::DOVirtual::DelayedCall(PunchSec, finish).SetTarget(this);
    }
    Panel::OnShowStart();
}

void UISlotMachinePanel::OnShowFinish() {
    if (InnerCGroup) InnerCGroup->blocksRaycasts = true;
    Panel::OnShowFinish();
}

void UISlotMachinePanel::OnCloseStart() {
    if (InnerCGroup) InnerCGroup->blocksRaycasts = false;
    // Stops an opening pulse still under way, which would work against the shrinking and, on
    // completing, turn input on again.
    if (ScalableRect) engine::DOKill(*ScalableRect);
    const engine::Ref<UISlotMachinePanel> self(this);
    const auto finish = [self] {
        if (self) self->OnCloseFinish();
    };
    if (Background) engine::DOFade(*Background, 0, CloseSec).SetUpdate(true).OnComplete(finish);
    else engine::DOVirtual::DelayedCall(CloseSec, finish).SetTarget(this);  // nothing else would end it
    // Carries no finish callback, because the background fade or the timer above already ends the
    // closing.
    if (ScalableRect)
        engine::DOScale(*ScalableRect, engine::Vector3{0, 0, 1}, CloseSec).SetEase(engine::Ease::InBack).SetUpdate(true);
    Panel::OnCloseStart();
    if (SlotMachineView) SlotMachineView->DisableRewardViews();
}

void UISlotMachinePanel::OnCloseFinish() {
    // Deactivating the object is also what brings on OnDisable, and with it the end of the
    // countdown and the advertisement callbacks.
    gameObject().SetActive(false);
    Panel::OnCloseFinish();
}

void UISlotMachinePanel::OnDisable() {
    // Also ends a spin for an advertisement that was started on this panel. The handle is cleared
    // so that it does not name a stopped coroutine.
    StopAllCoroutines();
    Countdown = {};
    UnsubscribeAds();
}

void UISlotMachinePanel::OnDestroy() {
    UnsubscribeAds();
    ToggleSubscriptions(false);
    // The casts let two different types share one list. Their tweens must not go on working on a
    // panel that is being destroyed.
    for (engine::Object* target : {static_cast<engine::Object*>(ScalableRect.Get()), static_cast<engine::Object*>(Background.Get())})
        if (target) engine::DOKill(*target);
}

}  // namespace Tolvar
