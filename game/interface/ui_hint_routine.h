#pragma once
// UIHintRoutine: the first levels' hints. A quiet moment after the player's ability to buy a
// unit changes brings either a pointer at the add-unit button (when a unit can be bought) or
// a hand that drags from one unit to its merge partner, or from an idle unit to the nearest
// free obstacle. A level has a budget of hints; from a configured level on there are none.

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/connection.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/animation_curve.h"
#include "game/interface/ui_level_panels.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Tolvar {

class Unit;
class UIAddUnitButton;

class UIHintRoutine final : public engine::Component, public IUIHintRoutine {
public:
    engine::Ref<engine::GameObject> AddUnitHelper;      // the pointer at the add-unit button
    engine::Ref<engine::RectTransform> MergeUnitsHelper;  // the hand
    float HintDelaySec = 3.f;
    engine::Ref<Tolvar::UIAddUnitButton> UIAddUnitButton;
    engine::AnimationCurve MergeUnitsAnimationCurve;   // the hand's scale pulse
    engine::AnimationCurve MergeUnitsAnimationCurve2;  // the hand's move
    std::optional<std::pair<engine::Ref<Unit>, engine::Ref<Unit>>> UnitsToMerge;
    engine::Ref<Unit> UnitToDragToWork;
    std::int32_t AmountLeft = 0;

    void BeginPlay() override;
    void OnButtonUpdate(bool bCanBuyUnit);
    void EventOnUnitUpdate(Unit* U);
    void EventOnUnitEndDrag(Unit* U);
    void ToggleDragHints(bool bFindDragActions);
    bool TryShowMergeHint();
    void TryShowDragNDropHint();

    void OnDestroy() override;

private:
    engine::Routine HintRoutine(bool bAddUnitButton);
    void StartDraggingAnimation(engine::Vector3 From, engine::Vector3 To);
    void HideHand();
    void ForgetUnit(Unit* U);
    [[nodiscard]] bool IsHintVisible() const;
    [[nodiscard]] bool IsPointerVisible() const;
    [[nodiscard]] engine::Vector2 AnchoredOnMe(engine::Vector3 World);
    [[nodiscard]] engine::Camera* Camera();
    void ToggleSubscriptions(bool on);

    engine::Coroutine PendingHint;
    bool bPointerPending = false;
    engine::ScopedConnections HintEvents;  // the add-unit button's, the game mode's and the units'
    engine::Ref<engine::Camera> Cam;
};

}  // namespace Tolvar
