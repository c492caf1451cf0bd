/*
 * Waits out a delay after a button update and then shows one hint, spending from AmountLeft.
 * OnButtonUpdate starts or cancels the wait; HintRoutine shows the pointer if a unit could be
 * bought, otherwise it tries a merge drag and then a drag to an obstacle. Updates and drags of a
 * hinted unit reach ForgetUnit, which hides the hand. Once the budget is spent, the next update
 * that finds no hint shown or pending destroys the object, and OnDestroy drops the subscriptions.
 */
#include "game/interface/ui_hint_routine.h"

#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/board/obstacle.h"
#include "game/board/unit.h"
#include "game/board/unit_controller.h"
#include "game/core/configs.h"
#include "game/core/game_mode.h"
#include "game/core/general_config_so.h"
#include "game/interface/ui_add_unit_button.h"

namespace Tolvar {

namespace {
constexpr float HandSeconds = 1.5f;
constexpr float HandPulseScale = 0.7f;
constexpr int DragHintRange = 10;
// Compared with squared distances, so it admits obstacles up to just under 1000 world units away.
constexpr float NoneFound = 999999.f;
}  // namespace

void UIHintRoutine::BeginPlay() {
    const GeneralConfigSO& general = Configs::GeneralOrDefaults();
    const std::int32_t level = GameMode::Exist() ? GameMode::I().GetCurrentLevelIndex() : 0;
    // With a limit of 5, level index 4 still gets hints and index 5 removes the object before it
    // subscribes to anything.
    if (level >= general.StopShowingHints_Level) {
        engine::Destroy(&gameObject());
        return;
    }
    AmountLeft = general.StopShowingHints_Amount;
    ToggleSubscriptions(true);
    if (AddUnitHelper && UIAddUnitButton) AddUnitHelper->transform().SetParent(&UIAddUnitButton->transform(), false);
}

void UIHintRoutine::OnDestroy() { ToggleSubscriptions(false); }

void UIHintRoutine::ToggleSubscriptions(bool on) {
    if (!on) {
        HintEvents.Disconnect();
        return;
    }
    // A repeated call keeps the existing connections; adding them again would run each handler
    // twice.
    if (!HintEvents.Empty()) return;
    if (Tolvar::UIAddUnitButton* button = UIAddUnitButton.Get())
        HintEvents += button->EventOnButtonUpdate.Add<&UIHintRoutine::OnButtonUpdate>(this);
    if (!GameMode::Exist()) return;
    GameMode& mode = GameMode::I();
    HintEvents += mode.EventOnUnitUpdate.Add<&UIHintRoutine::EventOnUnitUpdate>(this);
    if (UnitController* units = mode.UController.Get())
        HintEvents += units->EventOnUnitEndDrag.Add<&UIHintRoutine::EventOnUnitEndDrag>(this);
}

bool UIHintRoutine::IsPointerVisible() const { return AddUnitHelper && AddUnitHelper->activeSelf(); }

bool UIHintRoutine::IsHintVisible() const {
    return IsPointerVisible() || (MergeUnitsHelper && MergeUnitsHelper->gameObject().activeSelf());
}

void UIHintRoutine::OnButtonUpdate(bool bCanBuyUnit) {
    // With a hint on screen no new wait begins. The pointer goes once the unit can no longer be
    // bought.
    if (IsHintVisible()) {
        if (!IsPointerVisible()) return;  // a running hand is left alone
        HideHand();
        if (!bCanBuyUnit) AddUnitHelper->SetActive(false);
        return;
    }
    if (!PendingHint.IsRunning()) {
        // Compared with <= because ToggleDragHints spends hints without looking at the budget, so
        // the count may already be below zero.
        if (AmountLeft <= 0) {
            engine::Destroy(&gameObject());
            return;
        }
        // Remembers which kind of hint the wait will bring, since the update that cancels it
        // carries only the new state.
        bPointerPending = bCanBuyUnit;
        PendingHint = StartCoroutine(HintRoutine(bCanBuyUnit));
        return;
    }
    // Only a pending pointer is cancelled. A wait for a drag hint runs on even if a unit becomes
    // affordable meanwhile.
    if (!bCanBuyUnit && bPointerPending) {
        StopCoroutine(PendingHint);
        PendingHint = {};
    }
}

engine::Routine UIHintRoutine::HintRoutine(bool bAddUnitButton) {
    // The choice of hint was made before this wait; the units and obstacles for a drag are looked
    // up after it.
    co_await engine::WaitForSeconds{HintDelaySec};
    if (bAddUnitButton) {
        if (AddUnitHelper) AddUnitHelper->SetActive(true);
        --AmountLeft;
    } else if (!TryShowMergeHint()) {
        TryShowDragNDropHint();
    }
    // Forgets the finished wait, so the next button update can start another.
    PendingHint = {};
}

void UIHintRoutine::ForgetUnit(Unit* U) {
    if (!U) return;
    // Either half of the pair spoils the merge hint, because the hand's path was fixed from both
    // positions when it started.
    if (UnitsToMerge && (UnitsToMerge->first == U || UnitsToMerge->second == U)) {
        UnitsToMerge.reset();
        HideHand();
    }
    if (UnitToDragToWork && UnitToDragToWork == U) {
        UnitToDragToWork = nullptr;
        HideHand();
    }
}

void UIHintRoutine::EventOnUnitUpdate(Unit* U) { ForgetUnit(U); }

void UIHintRoutine::EventOnUnitEndDrag(Unit* U) { ForgetUnit(U); }

void UIHintRoutine::ToggleDragHints(bool bFindDragActions) {
    if (!bFindDragActions) {
        HideHand();
        return;
    }
    if (!TryShowMergeHint()) TryShowDragNDropHint();
}

bool UIHintRoutine::TryShowMergeHint() {
    const UnitController* units = GameMode::Exist() ? GameMode::I().UController.Get() : nullptr;
    const auto pair = units ? units->GetMergableUnits() : std::nullopt;
    // The false result is what sends the callers on to the obstacle hint.
    if (!pair || !pair->first || !pair->second) {
        HideHand();
        return false;
    }
    UnitsToMerge = std::pair{engine::Ref<Unit>(pair->first), engine::Ref<Unit>(pair->second)};
    StartDraggingAnimation(pair->first->transform().position(), pair->second->transform().position());
    return true;
}

void UIHintRoutine::TryShowDragNDropHint() {
    GameMode* mode = GameMode::Exist() ? &GameMode::I() : nullptr;
    const UnitController* units = mode ? mode->UController.Get() : nullptr;
    Unit* unit = units ? units->GetUnitForDragNDrop() : nullptr;
    UnitToDragToWork = unit;
    const Environment* env = mode ? mode->Env.Get() : nullptr;
    const GridObject* cell = unit ? unit->gameObject().GetComponent<GridObject>() : nullptr;
    if (!unit || !env || !cell) {
        HideHand();
        return;
    }
    std::vector<Obstacle*> near;
    env->GetNearestObstaclesWithComponentInRange<Obstacle>(cell->CurrentGridPos, DragHintRange, near);
    const engine::Vector3 from = unit->transform().position();
    const Obstacle* best = nullptr;
    float bestDistance = NoneFound;
    for (const Obstacle* obstacle : near) {
        // An obstacle that already has units is no target for an idle one.
        if (!obstacle || !obstacle->UnitsHere.empty()) continue;
        const engine::Vector3 d = obstacle->transform().position() - from;
        // Squared length orders distances just as the length does, without a root: offsets (3, 4,
        // 0) and (0, 6, 0) give 25 and 36, so the first wins. On a tie the earlier obstacle stays.
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = obstacle;
        }
    }
    if (!best) {
        HideHand();
        return;
    }
    StartDraggingAnimation(from, best->transform().position());
}

void UIHintRoutine::StartDraggingAnimation(engine::Vector3 From, engine::Vector3 To) {
    --AmountLeft;
    engine::RectTransform* hand = MergeUnitsHelper.Get();
    if (!hand) return;
    // The old endless tweens must go first, or two would move the same hand. A pulse stopped
    // halfway leaves its scale behind, hence the reset to one.
    engine::DOTween::Kill(hand);
    hand->localScale = engine::Vector3::one();
    hand->anchoredPosition = AnchoredOnMe(From);
    const engine::Vector2 to = AnchoredOnMe(To);
    // The start callback may run after the hand is destroyed, so it checks a reference.
    const engine::Ref<engine::RectTransform> handle(hand);
    engine::DOAnchorPos(*hand, to, HandSeconds)
        .SetEase(MergeUnitsAnimationCurve2)
        .SetLoops(-1, engine::LoopType::Restart)
        .OnStart([handle] {
            if (handle) handle->gameObject().SetActive(true);
        });
    engine::DOScale(*hand, HandPulseScale, HandSeconds)
        .SetEase(MergeUnitsAnimationCurve)
        .SetLoops(-1, engine::LoopType::Restart);
}

void UIHintRoutine::HideHand() {
    engine::RectTransform* hand = MergeUnitsHelper.Get();
    if (!hand) return;
    hand->gameObject().SetActive(false);
    // The loops never end by themselves. Killing them also drops a start callback that has not run
    // yet and would show the hand again.
    engine::DOTween::Kill(hand);
}

engine::Vector2 UIHintRoutine::AnchoredOnMe(engine::Vector3 World) {
    const engine::Camera* cam = Camera();
    const auto* mine = dynamic_cast<const engine::RectTransform*>(&transform());
    if (!cam || !mine) return {};
    // Viewport coordinates run from 0 to 1 and the result is an offset from the centre: (0.75,
    // 0.5) on a 1000 by 600 rect becomes (250, 0).
    const engine::Vector3 v = cam->WorldToViewportPoint(World);
    const engine::Rect r = mine->rect();
    return {(v.x - 0.5f) * r.width, (v.y - 0.5f) * r.height};
}

engine::Camera* UIHintRoutine::Camera() {
    // Looked up on first use, and again if the remembered camera is gone.
    if (!Cam) Cam = engine::Camera::main();
    return Cam.Get();
}

}  // namespace Tolvar
