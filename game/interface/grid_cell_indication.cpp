/*
 * Lays a frame over a board footprint, tints it by state and turns it toward an object of interest
 * when the state calls for an arrow. BeginPlay stores the state and the object before it calls
 * UpdateState, which reads both. UpdateState clears the frame's rotation before the state handler
 * runs, so a reused marker does not keep an old angle in a state that never turns it.
 */
#include "game/interface/grid_cell_indication.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "framework/core/extension_methods.h"
#include "game/board/unit_visual.h"

namespace Tolvar {

void GridCellIndication::BeginPlay(engine::Vector3 NewPos, engine::Vector2Int Size, EState NewCurrentState,
                                   engine::Transform* NewObjectOfInterest, float ZOffset, float ScaleCoef) {
    transform().SetPosition(NewPos);
    if (Border) {
        const auto sx = static_cast<float>(Size.x);
        const auto sy = static_cast<float>(Size.y);
        // ScaleCoef changes the size only, not the offset: a 2×1 footprint is always centred at
        // (0.5, 0) from the anchor cell.
        Border->size = {sx * ScaleCoef, sy * ScaleCoef};
        // Centred on the footprint when a cell is one unit wide.
        Border->transform().localPosition = {sx * 0.5f - 0.5f, sy * 0.5f - 0.5f, ZOffset};
    }
    CurrentState = NewCurrentState;
    ObjectOfInterest = NewObjectOfInterest;
    UpdateState();
}

void GridCellIndication::UpdateState() {
    SetStateColor();
    if (Border) Border->transform().localRotation = engine::Quaternion::identity();
    switch (CurrentState) {
        case EState::MERGE: MergeState(); break;
        case EState::PLACE: PlaceState(); break;
        case EState::PLACE_OBSTACLE: PlaceObstacleState(); break;
        case EState::TBA: break;  // the arrow keeps whatever it showed last
    }
}

void GridCellIndication::SetStateColor() {
    const engine::Color color = ZarnPlugin::ExtensionMethods::GetSafe(StateColors, static_cast<int>(CurrentState));
    if (Border) Border->color = color;
    if (Arrow) Arrow->color = color;
}

void GridCellIndication::MergeState() { ToggleArrow(false); }
void GridCellIndication::PlaceState() { ToggleArrow(false); }
void GridCellIndication::PlaceObstacleState() { RotateTowardThe(ObjectOfInterest.Get()); }

void GridCellIndication::RotateTowardThe(engine::Transform* T) {
    // The object can be destroyed after BeginPlay stored it; the arrow is then hidden, and on the
    // way through UpdateState the frame stays unrotated.
    if (!engine::IsAlive(T)) {
        ToggleArrow(false);
        return;
    }
    ToggleArrow(true);
    const engine::Vector3 me = transform().position();
    const engine::Vector3 target = T->position();
    const engine::Vector3 P = NearestObjectPoint ? NearestObjectPoint(target, me) : target;
    // Only the x and y offsets count, so a difference in depth cannot tilt the frame.
    const float a = UnitVisual::AngleFromDown({P.x - me.x, P.y - me.y});
    if (Border) Border->transform().localRotation = engine::Quaternion::Euler(0, 0, a);
}

void GridCellIndication::ToggleArrow(bool on) {
    if (Arrow) Arrow->gameObject().SetActive(on);
}

}  // namespace Tolvar
