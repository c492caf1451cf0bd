#pragma once
// UnitVisual: on the root of a unit's loaded look. It follows the unit's state, turns the look
// toward the obstacle the unit works on and hands the unit to the war-unit parts of the look.
//
// The board is drawn top-down, so the turn about the vertical axis is shown as a horizontal
// flip of the look's sprites: the authored looks face left, and a look working on something to
// its right is mirrored. Straight up or down keeps the side the look faced last.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
}

namespace Tolvar {

class Unit;

// What a war-unit part of a look (a soldier, a vehicle) offers the look's visual.
class IWarUnit {
public:
    virtual ~IWarUnit() = default;
    virtual void BeginPlay(Unit* U) = 0;
    virtual void EndPlay() = 0;
};

class UnitVisual final : public engine::Component {
public:
    engine::Ref<Unit> MyUnit;
    // Every active war-unit part of the look's own hierarchy (components implementing
    // IWarUnit), collected once when the visual is made.
    std::vector<engine::Ref<engine::Component>> WarUnits;
    // The turn about the vertical axis, in degrees: -90 toward the right, +90 toward the left.
    float FacingAngle = 0;

    void Awake() override;
    void OnDestroy() override;

    void BeginPlay(Unit* UToSet);
    void EndPlay();
    void MyUnit_EventOnStateChange(Unit* U);
    // Turns the look toward the nearest cell of the object T.
    void RotateTowardThe(engine::Transform* T);
    // Back to the authored facing (the level-complete celebration).
    void ResetFacing();
    void SettingSpecificBeginPlay();
    void SettingSpecificEndPlay();

    // Degrees from straight down to Direction, + toward the right; 0 for a zero direction.
    [[nodiscard]] static float AngleFromDown(engine::Vector2 Direction);

private:
    void SetMirrored(bool bMirrored);
    bool bBound = false;
};

}  // namespace Tolvar
