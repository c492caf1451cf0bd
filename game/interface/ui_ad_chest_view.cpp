/*
 * Shows the state of the timed free box and lets the player open it, watch an ad for it or look at
 * its contents. OnBoxUpdated is the centre: timer events, OnEnable and the wait for a late box all
 * lead there, and it stores the box and sets the texts, the ad view and the pulse. While the box
 * is opening, a coroutine rewrites the countdowns and keeps bCanPlayAds current, and OnBoxClick
 * decides from that flag and the box's state.
 */
#include "game/interface/ui_ad_chest_view.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/core/game_mode.h"
#include "game/interface/ui_level.h"
#include "game/progression/ads_manager.h"
#include "game/progression/user_box_timer.h"

namespace Tolvar {

using EState = ZarnPlugin::FLootBox::EState;
using ZarnPlugin::IsEmpty;

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool bActive) {
    if (go) go->SetActive(bActive);
}

}  // namespace

UserBoxTimer* UIAdChestView::Timer() {
    // The result is null without a game mode or when its timer is of another type, so callers test
    // it each time.
    return GameMode::Exist() ? dynamic_cast<UserBoxTimer*>(GameMode::I().UserBoxTimer.Get()) : nullptr;
}

void UIAdChestView::Start() {
    if (UserBoxTimer* timer = Timer()) BoxEvents = timer->OnBoxUpdate.Add<&UIAdChestView::OnBoxUpdated>(this);
}

void UIAdChestView::OnEnable() {
    UserBoxTimer* timer = Timer();
    // On first activation OnEnable runs before Start has subscribed, so the current box is fetched
    // here instead of waiting for an event.
    OnBoxUpdated(timer ? timer->Box : nullptr);
    // A box resumed while filling raises nothing when its timer starts: look once it is there.
    if (!timer || !timer->Box) Waiting = StartCoroutine(WaitForTheBox());
}

engine::Routine UIAdChestView::WaitForTheBox() {
    co_await engine::WaitUntil([] {
        const UserBoxTimer* timer = Timer();
        return timer && timer->Box;
    });
    // The timer is looked up again after the wait, since the lambda keeps no pointer to it.
    if (UserBoxTimer* timer = Timer()) OnBoxUpdated(timer->Box);
}

void UIAdChestView::OnDestroy() {
    BoxEvents.Disconnect();
    Unsubscribe();
    if (CanTake_Animator) engine::DOKill(CanTake_Animator->transform());
}

void UIAdChestView::OnBoxUpdated(const std::shared_ptr<ZarnPlugin::FLootBox>& Box) {
    MyBox = Box;
    // Switching off first means a box that is ready gets its pulse restarted from rest.
    ToggleCanTakeIndication(false);
    const bool bEmpty = IsEmpty(Box);
    const bool bOpening = !bEmpty && Box->State == EState::OPENING;
    if (bEmpty) {
        SetActive(OpenText, false);
        SetActive(TimerTexts, false);
    } else if (Box->State == EState::READY_TO_OPEN) {
        SetActive(OpenText, true);
        SetActive(TimerTexts, false);
        SetActive(AdsView, false);
        ToggleCanTakeIndication(true);
    } else if (bOpening) {
        // OPENING can be reported more than once; stopping the old loop keeps two of them from
        // writing the same texts.
        StopCoroutine(Countdown);
        Countdown = {};
        // An inactive object cannot run a coroutine. OnEnable comes through here again and starts
        // the countdown then.
        if (gameObject().activeInHierarchy()) Countdown = StartCoroutine(CountdownRoutine());
    }
    const UserBoxTimer* timer = Timer();
    bCanPlayAds = timer && timer->bCanPlayAds();
    SetActive(AdsView, bOpening);
    // This touches only an opening box, so the indication set above for a ready one stays on.
    if (bOpening) ToggleCanTakeIndication(bCanPlayAds);
}

void UIAdChestView::OnBoxClick() {
    if (IsEmpty(MyBox)) return;
    if (MyBox->State == EState::READY_TO_OPEN) {
        SetActive(OpenText, false);
        if (UserBoxTimer* timer = Timer()) timer->OpenBox();
        return;
    }
    if (bCanPlayAds) {
        TryShowAds();
        return;
    }
    // What the free box holds is its multi-box.
    if (auto* level = GetComponentInParent<UILevel>(true)) level->ShowBoxInfoPanel(MyBox->GACHAuid, nullptr, nullptr, "");
}

void UIAdChestView::TryShowAds() {
    // The button is locked before the request, so a second tap cannot ask for another ad. It is
    // released by either callback, or below if no ad starts.
    if (BoxButton) BoxButton->interactable = false;
    if (AdsManager::I().TryShowAd<&UIAdChestView::OnFinishAds, &UIAdChestView::OnAdDismissed>(this, AdPlacement, true))
        return;
    if (BoxButton) BoxButton->interactable = true;
}

void UIAdChestView::OnFinishAds(bool Success) {
    // The box opens only for an ad that succeeded; the button is released either way.
    if (Success)
        if (UserBoxTimer* timer = Timer()) timer->OpenAdsBox();
    Unsubscribe();
    if (BoxButton) BoxButton->interactable = true;
}

void UIAdChestView::OnAdDismissed() {
    Unsubscribe();
    if (BoxButton) BoxButton->interactable = true;
}

void UIAdChestView::Unsubscribe() {
    // On teardown the manager may already be gone, and it is not reached for then.
    if (AdsManager::Exist())
        AdsManager::I().Subscribe<&UIAdChestView::OnFinishAds, &UIAdChestView::OnAdDismissed>(this, false);
}

void UIAdChestView::ToggleCanTakeIndication(bool bCanTake) {
    engine::Animator* animator = CanTake_Animator.Get();
    // The animator's enabled flag doubles as the memory of the current state, so a repeated call
    // leaves a running pulse alone.
    if (!animator || animator->enabled() == bCanTake) return;
    animator->SetEnabled(bCanTake);
    const std::size_t colour = bCanTake ? 0 : 1;
    if (FrameImage && colour < ColorsPalette.size()) FrameImage->color = ColorsPalette[colour];
    engine::Transform& pulse = animator->transform();
    engine::DOKill(pulse);
    if (bCanTake) {
        engine::DOScale(pulse, PulseScale, PulseHalfSec).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
        return;
    }
    // Killing the pulse leaves the scale wherever it was, and the animator may have moved the
    // object too, so the whole local pose is put back.
    pulse.localScale = engine::Vector3::one();
    pulse.localPosition = engine::Vector3::zero();
    pulse.localRotation = engine::Quaternion::identity();
}

engine::Routine UIAdChestView::CountdownRoutine() {
    SetActive(OpenText, false);
    SetActive(TimerTexts, true);
    SetActive(AdsView, true);
    double AdSeconds = 0;
    // The ad wait is read from the timer once and then counted down here, one per pass.
    if (const UserBoxTimer* timer = Timer()) AdSeconds = timer->SecondsLeftForAdBox();
    const std::string openNow = ZarnPlugin::Locale::GetText("SID_OPEN_NOW");
    for (;;) {
        // The box is checked on every pass because it can be replaced or change state during the
        // wait; the loop then ends by itself.
        if (IsEmpty(MyBox) || MyBox->State != EState::OPENING) co_return;
        const ZarnPlugin::Item conditions = MyBox->OpenConditions.value_or(ZarnPlugin::Item{});
        // Amount counts up toward MaxAmount, so 3540 of 3600 leaves 60 to show. Zero is still
        // shown; only a negative rest ends the loop.
        const std::int64_t remaining = static_cast<std::int64_t>(conditions.MaxAmount) - conditions.Amount;
        if (remaining < 0) co_return;
        if (TimerText) TimerText->text = ZarnPlugin::TimerFormat::ShortTime(static_cast<double>(remaining));
        if (AdSeconds > 0) {
            if (AdsText) AdsText->text = ZarnPlugin::TimerFormat::ShortTime(AdSeconds);
            AdSeconds -= 1;
        } else if (AdsText) {
            AdsText->text = openNow;
        }
        // A click between two box updates relies on this flag to choose between the ad and the
        // info panel.
        bCanPlayAds = AdSeconds <= 0;
        co_await engine::WaitForSeconds{CountdownStepSec};
    }
}

}  // namespace Tolvar
