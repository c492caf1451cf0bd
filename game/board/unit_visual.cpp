/*
 * Binds a look to one unit and keeps it turned toward the obstacle that unit is working on.
 * BeginPlay subscribes to the unit's state event and passes the unit to the parts gathered in
 * Awake; EndPlay undoes both. A change to ACTION leads through RotateTowardThe to a new
 * FacingAngle and, for a sideways direction, to mirrored or plain sprites.
 */
#include "game/board/unit_visual.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/environment.h"
#include "game/board/obstacle.h"
#include "game/board/unit.h"

namespace Tolvar {

void UnitVisual::Awake() {
    WarUnits.clear();
    for (IWarUnit* part : GetComponentsInChildren<IWarUnit>())
        if (auto* component = dynamic_cast<engine::Component*>(part)) WarUnits.emplace_back(component);
}

void UnitVisual::OnDestroy() { EndPlay(); }

void UnitVisual::BeginPlay(Unit* UToSet) {
    // A second bind first drops the old subscription, so the handler is never left on the earlier
    // unit.
    if (bBound) EndPlay();
    MyUnit = UToSet;
    bBound = true;
    if (Unit* unit = MyUnit.Get()) unit->EventOnStateChange.Add<&UnitVisual::MyUnit_EventOnStateChange>(this);
    // The unit may already be in ACTION, and no event would come for a state it entered before the
    // bind.
    MyUnit_EventOnStateChange(MyUnit.Get());
    for (const auto& part : WarUnits)
        if (auto* warUnit = dynamic_cast<IWarUnit*>(part.Get())) warUnit->BeginPlay(MyUnit.Get());
}

void UnitVisual::EndPlay() {
    if (!bBound) return;
    bBound = false;
    if (Unit* unit = MyUnit.Get()) unit->EventOnStateChange.Remove<&UnitVisual::MyUnit_EventOnStateChange>(this);
    for (const auto& part : WarUnits)
        if (auto* warUnit = dynamic_cast<IWarUnit*>(part.Get())) warUnit->EndPlay();
}

// Starts the parts again with the current unit, leaving bBound and the visual's own subscription
// alone.
void UnitVisual::SettingSpecificBeginPlay() {
    for (const auto& part : WarUnits)
        if (auto* warUnit = dynamic_cast<IWarUnit*>(part.Get())) warUnit->BeginPlay(MyUnit.Get());
}

void UnitVisual::SettingSpecificEndPlay() {
    for (const auto& part : WarUnits)
        if (auto* warUnit = dynamic_cast<IWarUnit*>(part.Get())) warUnit->EndPlay();
}

void UnitVisual::MyUnit_EventOnStateChange(Unit* U) {
    if (!engine::IsAlive(U) || U->CurrentState != Unit::EState::ACTION) return;
    if (Obstacle* O = U->WorkingOnIt()) RotateTowardThe(&O->transform());
}

void UnitVisual::RotateTowardThe(engine::Transform* T) {
    if (!engine::IsAlive(T)) return;
    const engine::Vector3 me = transform().position();
    const Environment* env = MyUnit ? MyUnit->Env.Get() : nullptr;
    // The nearest point matters for objects wider than a cell, where the anchor may lie to the
    // other side of the unit.
    const engine::Vector3 P = env ? env->GetNearesObjectPoint(T->position(), me) : T->position();
    const engine::Vector2 d{P.x - me.x, P.y - me.y};
    // A target straight to the right measures 90 from down, so FacingAngle becomes -90.
    FacingAngle = -AngleFromDown(d);
    // Seen from above, a turn to one side is the look mirrored; up or down keeps its side.
    const float length = d.magnitude();
    if (length > 0.00001f && std::fabs(d.x / length) > 0.00001f) SetMirrored(d.x > 0);
}

void UnitVisual::ResetFacing() {
    FacingAngle = 0;
    SetMirrored(false);
}

void UnitVisual::SetMirrored(bool bMirrored) {
    for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->flipX = bMirrored;
}

float UnitVisual::AngleFromDown(engine::Vector2 Direction) {
    const float length = Direction.magnitude();
    if (!(length > 0.00001f)) return 0;
    const engine::Vector2 d = Direction / length;
    // Rounding can push the value just past 1, where acos would return NaN.
    const float dot = std::clamp(-d.y, -1.f, 1.f);  // with (0, -1)
    const float size = std::acos(dot) * engine::Mathf::Rad2Deg;
    return d.x >= 0 ? size : -size;
}

}  // namespace Tolvar
