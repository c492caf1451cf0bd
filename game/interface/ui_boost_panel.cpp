/*
 * Shows one boost's multiplier and time left, and offers an advertisement that extends it. Init
 * picks the boost entry, subscribes to boost and advertisement events and draws the first state.
 * From then on UpdateUIState redraws when the boost is added again, while a coroutine refreshes
 * the bar and clock once a second. The button look depends on two flags, bMaxed and bAdPending, so
 * a change to either must be followed by RefreshButton.
 */
#include "game/interface/ui_boost_panel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/core/safe_numbers.h"
#include "game/interface/ui_button_state.h"
#include "game/progression/ads_manager.h"
#include "game/progression/boost_controller.h"

namespace Tolvar {

using ZarnPlugin::Locale;

namespace {

// Null when there is no game mode or when its controller is of another kind, so callers must
// check.
BoostController* LevelBoosts() {
    if (!GameMode::Exist()) return nullptr;
    return dynamic_cast<BoostController*>(GameMode::I().BSTController.Get());
}

std::string IntegerPart(float value) { return std::to_string(SafeNumbers::ClampToInt32(static_cast<double>(value))); }

// A finite time left above zero; anything else is no time.
float TimeLeft(const AllBoostsSO::BoostInfo* boost) {
    if (!boost || !std::isfinite(boost->RemainedTime)) return 0;
    return boost->RemainedTime;
}

}  // namespace

void UIBoostPanel::Init() {
    UID = Constants::ResUIDs::BOOST_ALLMINING;
    const BoostController* boosts = LevelBoosts();
    Boost = boosts && boosts->ActiveBoosts ? boosts->ActiveBoosts->Get(UID) : nullptr;
    if (!Boost) {
        const AllBoostsSO* config = Configs::Exist() ? Configs::I().BoostsConfig.get() : nullptr;
        // With no active boost the panel shows a copy of the configured record, which keeps the
        // shared configuration out of reach of changes made through Boost.
        if (const BoostInfo* record = config ? config->Get(UID) : nullptr) Boost = std::make_shared<BoostInfo>(*record);
        else engine::Debug::LogError("No boost " + UID + " in the configuration", this);
    }
    // A missing record falls back to a multiplier of 1, so the panel still opens.
    const float coef = Boost ? Boost->Coef : 1.f;
    if (SubTitle) SubTitle->text = Locale::GetText("SID_" + UID) + IntegerPart(coef);
    if (XText) XText->text = fmt::format("x{0}", IntegerPart(coef));

    ToggleBoostSubscription(true);
    // The maximum has to be set before UpdateUIState writes the time left, because the slider
    // clamps values to its range.
    if (Slider) Slider->SetMaxValue(Boost && std::isfinite(Boost->MaxDuration) ? std::max(0.f, Boost->MaxDuration) : 0.f);

    // Without an advertisement manager the button stays visible. With one it is hidden until a
    // rewarded advertisement is loaded, and OnNewAdLoaded brings it back.
    bool bShowButton = true;
    if (AdsManager::Exist()) {
        if (!AdLoadEvents.Connected()) AdLoadEvents = AdsManager::I().OnNewAdLoadedEvent.Add<&UIBoostPanel::OnNewAdLoaded>(this);
        bShowButton = AdsManager::I().HasLoadedAd(true);
    }
    EnableButton(bShowButton);
    Show();
    UpdateUIState();
}

void UIBoostPanel::ToggleBoostSubscription(bool on) {
    // Dropping the old connection first lets Init run again without double updates.
    BoostEvents.Disconnect();
    if (!on) return;
    if (BoostController* boosts = LevelBoosts()) BoostEvents = boosts->OnBoostUpdateEvent.Add<&UIBoostPanel::OnBoostUpdateEvent>(this);
}

void UIBoostPanel::UpdateUIState() {
    // ShowState may start a new countdown, so the old one has to stop first or two would write to
    // the same label.
    StopCountdown();
    ShowState();
}

void UIBoostPanel::StopCountdown() {
    if (Countdown) StopCoroutine(Countdown);
    Countdown = {};
}

void UIBoostPanel::ShowState() {
    const float left = TimeLeft(Boost.get());
    if (left <= 0) {
        SetSlider(0);
        if (TimerText) TimerText->text.clear();
    } else {
        SetSlider(left);
        // A coroutine can't be started on an inactive object, so a hidden panel shows the bar
        // without a running clock.
        if (gameObject().activeInHierarchy()) Countdown = StartCoroutine(CountdownRoutine());
    }
    // With a cap of 100 seconds, 95 left gives 0.95 and counts as maxed, while 80 gives 0.8 and
    // leaves the button usable.
    bMaxed = Fill() > MaxedFill;
    RefreshButton();
    if (!AdButtonText) return;
    if (bMaxed) AdButtonText->text = Locale::GetText("SID_MAXED");
    else if (left > 0)
        AdButtonText->text = ZarnPlugin::TimerFormat::OneDigitTime(Boost->Duration) + ": " + Locale::GetText("SID_ADD");
    else AdButtonText->text = Locale::GetText("SID_WATCH_ADS");
}

engine::Routine UIBoostPanel::CountdownRoutine() {
    // The loop only reads the time left and never reduces it. Boost is looked up afresh on each
    // pass, as it may be replaced between waits.
    while (TimeLeft(Boost.get()) > 0) {
        if (TimerText) TimerText->text = ZarnPlugin::TimerFormat::ShortTime(Boost->RemainedTime);
        SetSlider(Boost->RemainedTime);
        co_await engine::WaitForSeconds{1};
    }
    // Run out: the idle state, with no countdown to stop but this one, which ends here.
    Countdown = {};
    ShowState();
}

void UIBoostPanel::SetSlider(float value) {
    if (Slider) Slider->SetValue(value);
}

float UIBoostPanel::Fill() const {
    const float cap = Boost && std::isfinite(Boost->MaxDuration) ? Boost->MaxDuration : 0.f;
    if (cap <= 0) return 0;
    // Without a slider the time left is clamped to the same range, so both paths give a fill
    // between 0 and 1.
    const float value = Slider ? Slider->value() : std::clamp(TimeLeft(Boost.get()), 0.f, cap);
    return value / cap;
}

void UIBoostPanel::RefreshButton() {
    if (UIButtonState) UIButtonState->SwitchTo(!bMaxed && !bAdPending);
}

void UIBoostPanel::OnBoostUpdateEvent(const std::shared_ptr<BoostInfo>& BI, bool bAdded) {
    if (!BI) {
        engine::Debug::LogError("Something went very bad with adding/removing a boost!", this);
        return;
    }
    // The controller reports every boost through one event; the others are not this panel's
    // concern.
    if (BI->UID != UID) return;
    if (bAdded) {
        // The live entry replaces the copy made in Init, so the countdown follows the running
        // time.
        Boost = BI;
        UpdateUIState();
        return;
    }
    // Boost is kept on removal, so the bar and clock are emptied directly instead of being drawn
    // from the time it still holds.
    StopCountdown();
    SetSlider(0);
    if (TimerText) TimerText->text.clear();
}

void UIBoostPanel::OnNewAdLoaded(bool bRewarded) {
    if (bRewarded) EnableButton(true);
}

void UIBoostPanel::EnableButton(bool bEnabled) {
    if (AdsButtonGO) AdsButtonGO->SetActive(bEnabled);
}

void UIBoostPanel::OnAdButtonClick() {
    // One advertisement at a time: the button waits for its answer.
    if (bAdPending || bMaxed || !AdsManager::Exist()) return;
    // Set before the call: should an answer arrive during TryShowAd, its handler clears the flag,
    // and setting it afterwards would leave the button waiting.
    bAdPending = true;
    RefreshButton();
    if (!AdsManager::I().TryShowAd<&UIBoostPanel::OnFinishAds, &UIBoostPanel::OnAdsCancelled>(this, Placement, true)) {
        // A refused advertisement is taken to bring no answer, so the waiting state is undone
        // here.
        bAdPending = false;
        RefreshButton();
    }
}

void UIBoostPanel::OnFinishAds(bool bSuccess) {
    if (bSuccess && GameMode::Exist()) GameMode::I().AddBoostAllMining();
    OnAdsCancelled();
}

void UIBoostPanel::OnAdsCancelled() {
    LeaveAdvertisement();
    RefreshButton();
}

// Shared by finish, cancel, disable and destroy, so the waiting flag does not outlast the
// advertisement or the panel's time on screen.
void UIBoostPanel::LeaveAdvertisement() {
    if (AdsManager::Exist()) AdsManager::I().Subscribe<&UIBoostPanel::OnFinishAds, &UIBoostPanel::OnAdsCancelled>(this, false);
    bAdPending = false;
}

void UIBoostPanel::OnDisable() {
    Countdown = {};  // the engine stops the routines of a switched-off object
    LeaveAdvertisement();
}

void UIBoostPanel::OnDestroy() {
    LeaveAdvertisement();
    AdLoadEvents.Disconnect();
    ToggleBoostSubscription(false);
    UIPanelPopUp::OnDestroy();
}

}  // namespace Tolvar
