/*
 * Fills the panel from a card and stages the change of its bonus with delayed tweens. Init shows
 * the old coefficient and schedules the swap to the new one; the overlay starts to listen for taps
 * once the opening has finished. Closing and destruction both stop the tweens, which could
 * otherwise still run on the labels.
 */
#include "game/interface/ui_upgraded_panel.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "game/core/safe_numbers.h"
#include "game/interface/ui_card_view.h"
#include "game/progression/card.h"

namespace Tolvar {

using ZarnPlugin::Locale;

namespace {

std::string Times(float coef) { return fmt::format("x{0}", SafeNumbers::ClampToInt32(static_cast<double>(coef))); }

}  // namespace

// A missing card or card data returns before Show, so no empty panel opens.
void UIUpgradedPanel::Init(const std::shared_ptr<Card>& MyCard, float OldCoeff) {
    if (!MyCard || !MyCard->Data) return;
    if (NameText) NameText->text = Locale::GetText("SID_TITLE_" + MyCard->UID());
    if (RarityText) RarityText->text = Locale::GetText(std::string("SID_") + RarityName(MyCard->Data->Rarity));
    Show();
    if (LevelText) LevelText->text = Locale::GetText("SID_LEVEL") + std::to_string(MyCard->Lvl);
    if (UICardView) UICardView->InitMyCard(MyCard);
    engine::Text* boost = BoostText.Get();
    if (boost) {
        boost->text = Times(OldCoeff);
        const engine::Ref<engine::Text> label(boost);
        // Read now and captured by value, so the delayed swap needs neither the card nor the
        // panel. Going from 2 to 3, the label says x2 for 0.6 seconds, then x3.
        const float newCoef = MyCard->Coef();
        const engine::Color green = ColorGreen;
        engine::DOPunchScale(boost->transform(), {0.8f, 0.8f, 0.8f}, PunchSec, 1, 1)
            .SetDelay(PunchDelaySec)
            .OnStart([label, newCoef, green] {
                if (!label) return;
                label->text = Times(newCoef);
                label->color = green;
            });
    }
    // Starts at 2 seconds, after the punch has ended at 1.3.
    if (HintText) engine::DOFade(*HintText, HintAlpha, HintFadeSec).SetDelay(HintDelaySec);
}

void UIUpgradedPanel::OnShowFinish() {
    UIPanelBig::OnShowFinish();
    // Only now: the tap that opened the panel must not close it.
    if (OverlayEvents.Connected() || !Overlay) return;
    OverlayEvents = Overlay->onClick.Add<&UIUpgradedPanel::OnOverlayClick>(this);
}

// The punch is tied to the label's transform and not to the text, so BoostText needs a kill for
// each.
void UIUpgradedPanel::KillTextTweens() {
    if (BoostText) {
        engine::DOKill(*BoostText);
        engine::DOKill(BoostText->transform());
    }
    if (HintText) engine::DOKill(*HintText);
}

void UIUpgradedPanel::OnCloseStart() {
    KillTextTweens();
    UIPanelBig::OnCloseStart();
}

void UIUpgradedPanel::OnDestroy() {
    KillTextTweens();
    OverlayEvents.Disconnect();
    UIPanelBig::OnDestroy();
}

}  // namespace Tolvar
