/*
 * Keeps an object's recorded cell and world position in step with its transform, so a drag can be
 * undone.
 */
#include "game/board/grid_object.h"

#include "engine/core/transform.h"

namespace Tolvar {

void GridObject::SetPos(engine::Vector3 NewWorldPos, engine::Vector2Int NewGridPos) {
    CurrentGridPos = NewGridPos;
    CurrentWorldPos = NewWorldPos;
    transform().SetPosition(NewWorldPos);
}

void GridObject::ResetPos() { transform().SetPosition(CurrentWorldPos); }

}  // namespace Tolvar
