/*
 * Takes markers and the merge effect from the object pool while a piece is dragged, and finds the
 * piece a place on the grid after the drop. The caller owns the marker list and the effect
 * reference; the functions here fill and empty them and keep no state of their own.
 */
#include "game/board/drop_on_board.h"

#include "engine/core/game_object.h"
#include "engine/log.h"
#include "framework/core/extension_methods.h"
#include "framework/pool/the_object_pool.h"
#include "game/board/environment.h"
#include "game/board/grid_object.h"
#include "game/core/constants.h"

namespace Tolvar::DropOnBoard {

using engine::GameObject;
using ZarnPlugin::ExtensionMethods;
using ZarnPlugin::TheObjectPool;

void SpawnMarker(Markers& Into, engine::Vector3 Pos, engine::Vector2Int Size, GridCellIndication::EState State,
                 float OffsetZ, float Scale) {
    GameObject* go = TheObjectPool::Get(Constants::GridObjectPrefabs::GridCellIndication, Pos,
                                        engine::Quaternion::identity(), true);
    auto* marker = go ? go->GetComponent<GridCellIndication>() : nullptr;
    if (!marker) {
        if (go) ExtensionMethods::CustomDestroy(go);
        return;
    }
    marker->BeginPlay(Pos, Size, State, nullptr, OffsetZ, Scale);
    // The list is created only for a first usable marker, so a failed spawn leaves it absent.
    if (!Into) Into.emplace();
    Into->emplace_back(marker);
}

void ClearMarkers(Markers& Shown) {
    if (!Shown) return;
    for (const auto& marker : *Shown)
        if (marker) ExtensionMethods::CustomDestroy(&marker->gameObject());
    // The list is emptied but stays present, ready for the next markers.
    Shown->clear();
}

void ToggleMergePossibleVFX(engine::Ref<GameObject>& Shown, bool bEnable, engine::Vector3 Pos) {
    GameObject* shown = Shown.Get();
    // An effect that went back to its pool on its own is no longer ours to show or hide.
    if (shown && !shown->activeInHierarchy()) shown = nullptr;
    if (bEnable) {
        if (shown) return;  // stays where it was first shown
        Shown = TheObjectPool::Get(Constants::VFX::UnitMergeAvailable, Pos, engine::Quaternion::identity(), true);
        return;
    }
    if (shown) ExtensionMethods::CustomDestroy(shown);
    Shown = nullptr;
}

bool PlaceBackOnGrid(Environment& Env, GameObject& GO) {
    // A free cell that still refuses the piece ends the attempt here, with no try at the
    // neighbours.
    if (Env.HasPlaceForObject(&GO)) {
        if (Env.PlaceObjOnGrid(&GO)) return true;
        engine::Debug::LogError("Unable to place the obj", &GO);
        return false;
    }
    GridObject* footprint = GO.GetComponent<GridObject>();
    // A neighbouring cell counts as false too, so a false result does not mean that the piece is
    // off the grid.
    if (Env.PlaceNearThePos(footprint, 1, false)) return false;
    if (!Env.PutBack(footprint)) engine::Debug::LogError("Unable to reset the pos for obj!", &GO);
    return false;
}

}  // namespace Tolvar::DropOnBoard
