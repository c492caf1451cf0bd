#pragma once
// GridObject: what every object standing on the board carries: its footprint and the cell and
// world position of its last placement. Only the board manager writes footprints into the grid.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/core/constants.h"

namespace Tolvar {

class GridObject : public engine::Component {
public:
    // The kind of a board object, as level records and template folders name it.
    enum class EType : int { NONE = 0, UNIT = 1, CELL_HOLDER = 2, OBSTACLE = 3, BUILDING = 4, PICKUP = 5, BOMB = 6, TBA = 7 };

    bool bStatic = false;  // never swapped, never a merge target
    engine::Vector2Int SizeInCells{1, 1};
    // The anchor cell; the footprint grows right and up from it. A never-placed object names no cell.
    engine::Vector2Int CurrentGridPos = Constants::GridRelated::NonValidPos;
    engine::Vector3 CurrentWorldPos;

    // Records the placement and moves the object there; the grid array is not touched.
    void SetPos(engine::Vector3 NewWorldPos, engine::Vector2Int NewGridPos);
    // Back to the last placement, after a drag that placed nothing.
    void ResetPos();
};

}  // namespace Tolvar
