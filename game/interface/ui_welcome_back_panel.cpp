/*
 * Shows the offline income and lets the player collect it once more through an advertisement. Init
 * stores the amount and resets the buttons, OnDoubleClick locks them and asks for the
 * advertisement, and OnFinishAds credits the stored amount. Success, failure and dismissal all end
 * in OnAdDismissed, which drops the subscription and lets the player leave.
 */
#include "game/interface/ui_welcome_back_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/progression/ads_manager.h"

namespace Tolvar {

using ZarnPlugin::Locale;

namespace {

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->interactable = on;
}

}  // namespace

void UIWelcomeBackPanel::Init(const ZarnPlugin::BigNum& OfflineProfit, std::int32_t OfflineSec) {
    if (gameObject().activeSelf()) return;
    // Kept as a copy, because OnFinishAds needs the amount long after this call.
    OffProfit = OfflineProfit;
    if (DoubledGO) DoubledGO->SetActive(false);
    // An earlier advertisement leaves this button hidden and disabled, so both states are
    // restored.
    if (AdButton) {
        AdButton->gameObject().SetActive(true);
        AdButton->interactable = true;
    }
    SetInteractable(GetButton, true);
    // The level index counts from 0, so index 4 is shown as 5; without a game mode the label says
    // 1.
    const std::int64_t level = GameMode::Exist() ? static_cast<std::int64_t>(GameMode::I().GetCurrentLevelIndex()) + 1 : 1;
    if (LevelNameText) LevelNameText->text = Locale::GetText("SID_LEVEL") + std::to_string(level);
    if (GoneForText)
        GoneForText->text = Locale::GetText("SID_GONE_FOR") + ZarnPlugin::TimerFormat::ShortTime_ZeroesFree(OfflineSec);
    if (IncomeText) IncomeText->text = Locale::GetText("SID_OFFLINE_INCOME");
    if (IncomeAmountText) IncomeAmountText->text = ExtensionMethods::GetBigNumWithPrefix(OffProfit.Amount.get_str());
    Show();
}

void UIWelcomeBackPanel::OnOkClick() {
    // The income was credited before the panel opened: the coins only fly.
    if (GameMode::Exist() && AdButton) {
        if (auto* hud = GameMode::I().UI.Get()) hud->SetResVFXForBigNum(AdButton->transform().position());
    }
    Close();
}

void UIWelcomeBackPanel::OnDoubleClick() {
    // Both buttons are locked, so the player can neither ask twice nor collect while the
    // advertisement is up.
    SetInteractable(AdButton, false);
    SetInteractable(GetButton, false);
    const bool bShown = AdsManager::Exist() &&
                        AdsManager::I().TryShowAd<&UIWelcomeBackPanel::OnFinishAds, &UIWelcomeBackPanel::OnAdDismissed>(
                            this, Placement, true);
    // With no advertisement to wait for, collecting is allowed again; the advertisement button
    // stays disabled until the next Init.
    if (!bShown) SetInteractable(GetButton, true);
}

void UIWelcomeBackPanel::OnFinishAds(bool Success) {
    if (Success && GameMode::Exist()) {
        // The first share is already credited, so adding the same amount again doubles it: 500
        // before and 500 now make 1000.
        GameMode::I().BigNumDelta(OffProfit);
        if (DoubledGO) DoubledGO->SetActive(true);
    }
    OnAdDismissed();
}

void UIWelcomeBackPanel::OnAdDismissed() {
    // Unsubscribing first keeps a later advertisement result from crediting this income again.
    Unsubscribe();
    SetInteractable(GetButton, true);
    if (AdButton) AdButton->gameObject().SetActive(false);
}

void UIWelcomeBackPanel::Unsubscribe() {
    if (AdsManager::Exist())
        AdsManager::I().Subscribe<&UIWelcomeBackPanel::OnFinishAds, &UIWelcomeBackPanel::OnAdDismissed>(this, false);
}

void UIWelcomeBackPanel::OnDisable() { Unsubscribe(); }

void UIWelcomeBackPanel::OnDestroy() {
    Unsubscribe();
    UIPanelPopUp::OnDestroy();
}

}  // namespace Tolvar
