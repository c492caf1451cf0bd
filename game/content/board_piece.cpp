/*
 * Names a root and gives it the components that movable pieces share, before the caller adds its
 * own.
 */
#include "game/content/board_piece.h"

#include "engine/core/game_object.h"
#include "engine/input/box_collider.h"
#include "framework/pool/pool_object.h"
#include "game/board/grid_object.h"

namespace Tolvar::Content {

void BuildMovablePiece(engine::GameObject& root, const std::string& name) {
    root.name = name;
    root.AddComponent<ZarnPlugin::PoolObject>();
    auto* footprint = root.AddComponent<GridObject>();
    footprint->bStatic = false;
    footprint->SizeInCells = {1, 1};
    // At 0.9 wide, the boxes of pieces on neighbouring cells stay 0.1 apart.
    root.AddComponent<engine::BoxCollider>()->size = {0.9f, 0.9f, 0.2f};
}

}  // namespace Tolvar::Content
