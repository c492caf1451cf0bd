/*
 * Runs one spin at a time, tracked by a count of the reels still turning. Spin takes an outcome
 * from the slot-machine logic, sets the count and starts each reel; the callbacks given out in
 * Preload bring it down, and the last one raises FinishSpinsEvent and then opens the egg and bomb
 * pop-ups. Preload has to come first, since it fetches the logic and wires the reels. Delayed work
 * holds references that it checks before use, because the view can go away in the meantime.
 */
#include "game/interface/ui_slot_machine_view.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "game/board/obstacle_controller.h"
#include "game/board/unit_controller.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/interface/slot_machine_wheel_view.h"
#include "game/interface/ui_button_state.h"
#include "game/progression/slot_machine.h"

namespace Tolvar {

namespace {

// The reward flight ends at height PathLowY; PathSideX pushes its middle point sideways so the
// path bends.
constexpr float PathLowY = -556;
constexpr float PathSideX = -150;

}  // namespace

// Without the slot-machine logic the reels and buttons are left as they are, and a later Spin ends
// in OnErrorEvent.
void UISlotMachineView::Preload(bool bHaveFreeSpin) {
    SM = GameMode::Exist() ? GameMode::I().GetSlotMachine() : nullptr;
    if (!SM) {
        engine::Debug::LogError("SM is null", this);
        return;
    }
    const engine::Ref<UISlotMachineView> self(this);
    for (std::size_t i = 0; i < Wheels.size(); ++i) {
        if (!Wheels[i]) continue;
        // The reel gets a plain pointer, which stays valid while this view's SM shares ownership
        // of the object.
        Wheels[i]->Preload(static_cast<std::int32_t>(i), SM.get(), [self] {
            if (self) self->OnWheelSpinComplete();
        });
    }
    UpdateButtons(bHaveFreeSpin);
}

void UISlotMachineView::Spin() {
    // Two spins at once would share the count and SpinResult, so a second call is ignored.
    if (WheelsSpinning > 0) return;
    SpinResult = SM ? SM->Spin() : std::nullopt;
    // The loop below indexes the icons by reel, so their numbers must match. Two icons for three
    // reels end here, with the count still 0, so another spin can be tried.
    if (!SpinResult || SpinResult->Combination.size() != Wheels.size() || Wheels.empty()) {
        engine::Debug::LogError("Combination doesnt work for " + (SpinResult ? SpinResult->ToString() : std::string()),
                                this);
        OnErrorEvent.Raise();
        return;
    }
    // Set before the loop, because a missing reel reports from inside it: with three reels and the
    // second gone, the count starts at 3 and that report takes one off.
    WheelsSpinning = static_cast<std::int32_t>(Wheels.size());
    std::vector<std::string> shown;
    GetCombination(SpinResult->Combination, SpinResult->bOrderMatters, shown);
    for (std::size_t i = 0; i < Wheels.size(); ++i) {
        // Staggers the reels: with the default 0.16 the first three get delays of 0, 0.16 and 0.32
        // seconds.
        const float delay = DELAY_MULT_TIME * static_cast<float>(i);
        // A reel that is gone still counts as stopped, or the spin would never end.
        if (Wheels[i]) StartCoroutine(Wheels[i]->ShowReward(shown[i], delay));
        else OnWheelSpinComplete();
    }
    StartSpinEvent.Raise();
}

engine::Routine UISlotMachineView::SpinForAd() {
    const engine::Ref<UISlotMachineView> self(this);
    co_await engine::WaitForSeconds{AdSpinDelaySec};
    if (self) self->Spin();
}

void UISlotMachineView::GetCombination(const std::vector<std::string>& Combination, bool bOrderMatters,
                                       std::vector<std::string>& out) {
    out = Combination;
    if (bOrderMatters) return;
    // Shuffles from the back: for three icons it settles out[2], then out[1]. With none or one the
    // loop is skipped, so i - 1 cannot wrap around.
    for (std::size_t i = out.size(); i >= 2; --i) {
        const auto j = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)));
        std::swap(out[j], out[i - 1]);
    }
}

void UISlotMachineView::OnWheelSpinComplete() {
    if (WheelsSpinning <= 0) return;  // a late report from a spin already over
    const bool bLast = WheelsSpinning == 1;
    // Lowered before the event, so a handler that calls Spin is not turned away by its check.
    --WheelsSpinning;
    if (!bLast || !SpinResult) return;
    const SpinResultData result = *SpinResult;  // a handler may start the next spin
    FinishSpinsEvent.Raise(result, &transform());
    for (const ZarnPlugin::Item& item : result.Reward) {
        if (item.UID == Constants::ResUIDs::UNIT) SetEggReward(item);
        else if (item.UID == Constants::ResUIDs::BOMB) SetBombReward(item);
    }
}

// The item's amount is not shown as it is: it is converted to a level using the highest unit level
// on the map, or 1 when that cannot be read.
void UISlotMachineView::SetEggReward(const ZarnPlugin::Item& item) {
    std::int32_t highest = 1;
    if (GameMode::Exist())
        if (UnitController* units = GameMode::I().UController.Get()) highest = units->GetMinMaxUnitLevelOnTheMap().y;
    ShowPopUp(EggReward.Get(), EggRewardText.Get(), ExtensionMethods::LevelFromPercent(item.Amount, highest));
}

void UISlotMachineView::SetBombReward(const ZarnPlugin::Item& item) {
    std::int32_t highest = 1;
    if (GameMode::Exist())
        if (ObstacleController* obstacles = GameMode::I().OController.Get()) highest = obstacles->MinMaxObstacleLevel.y;
    ShowPopUp(BombReward.Get(), BombRewardText.Get(), ExtensionMethods::LevelFromPercent(item.Amount, highest));
}

// Grows the pop-up for one second and then starts the 0.7 second flight; both parts are checked
// again in between.
void UISlotMachineView::ShowPopUp(engine::RectTransform* Target, engine::Text* Label, std::int32_t Level) {
    if (!Target || !Label) return;
    Label->text = ZarnPlugin::Locale::GetText("SID_LVL") + std::to_string(Level);
    const engine::Ref<UISlotMachineView> self(this);
    const engine::Ref<engine::RectTransform> target(Target);
    const engine::Ref<engine::Text> label(Label);
    engine::DOScale(*Target, 1.f, PopUpGrowSec).SetEase(engine::Ease::OutQuad).OnComplete([self, target, label] {
        if (self && target && label) self->SetRewardAnimation(*target, *label);
    });
}

void UISlotMachineView::SetRewardAnimation(engine::RectTransform& TargetTransform, engine::Text& TargetText) {
    TargetText.text.clear();
    engine::DOScale(TargetTransform, 0.f, PopUpFlySec);
    // The flight moves the pop-up itself, so its resting place is kept and put back for the next
    // reward.
    const engine::Vector3 rest = TargetTransform.localPosition;
    const engine::Vector3 p1 = TargetTransform.position();
    // Halfway between start and end, shifted by PathSideX: from (200, 100, 0) it is (-50, -228,
    // 0).
    const engine::Vector3 p2{PathSideX + 0.5f * p1.x, 0.5f * (p1.y + PathLowY), 0.5f * p1.z};
    const engine::Vector3 p3{0, PathLowY, 0};
    const engine::Ref<engine::RectTransform> target(&TargetTransform);
    engine::DOLocalPath(TargetTransform, {p1, p2, p3}, PopUpFlySec, 10)
        .SetEase(engine::Ease::Linear)
        .OnComplete([target, rest] {
            if (target) target->localPosition = rest;
        });
}

// The two buttons exclude each other: a free spin hides the advertisement button.
void UISlotMachineView::UpdateButtons(bool bHaveFreeSpin) {
    if (FreeButton) FreeButton->SetActive(bHaveFreeSpin);
    if (AdButton) AdButton->gameObject().SetActive(!bHaveFreeSpin);
}

void UISlotMachineView::SetCanvasInteractable(bool b) {
    if (SpinButtonCG) SpinButtonCG->interactable = b;
    if (AdButtonState) AdButtonState->SwitchTo(b);
}

void UISlotMachineView::DisableRewardViews() {
    for (const auto& wheel : Wheels)
        if (wheel) wheel->DisableRewardViews();
}

// The pop-up tweens run on other objects, so they are stopped here by target.
void UISlotMachineView::OnDestroy() {
    for (auto* popUp : {EggReward.Get(), BombReward.Get()})
        if (popUp) engine::DOKill(*popUp);
}

}  // namespace Tolvar
