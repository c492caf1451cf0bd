#pragma once
// What the unit and bomb controllers share while a piece is dragged and dropped: the cell
// markers, the "merge here" effect, the way back onto the grid and their lists of pieces.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/board/on_board.h"
#include "game/interface/grid_cell_indication.h"

namespace engine {
class GameObject;
}

namespace Tolvar {

class Environment;

namespace DropOnBoard {

using Markers = std::optional<std::vector<engine::Ref<GridCellIndication>>>;

// A marker from the pool over Pos, kept in Into; a pooled object without one goes back at once.
void SpawnMarker(Markers& Into, engine::Vector3 Pos, engine::Vector2Int Size, GridCellIndication::EState State,
                 float OffsetZ, float Scale);
void ClearMarkers(Markers& Shown);

// The effect over a piece the dragged one would merge with; it stays where it was first shown.
void ToggleMergePossibleVFX(engine::Ref<engine::GameObject>& Shown, bool bEnable, engine::Vector3 Pos);

// Its own cell when free, else a free one next to it, else where it came from. True when it
// was placed on its own cell.
bool PlaceBackOnGrid(Environment& Env, engine::GameObject& GO);

// Adds Piece to Pieces once, however often it is registered.
template <class T>
void Remember(std::vector<engine::Ref<T>>& Pieces, T* Piece) {
    if (std::none_of(Pieces.begin(), Pieces.end(), [Piece](const engine::Ref<T>& P) { return P.Get() == Piece; }))
        Pieces.emplace_back(Piece);
}

// Drops Piece from Pieces; false when it was not there.
template <class T>
bool Forget(std::vector<engine::Ref<T>>& Pieces, const T* Piece) {
    const auto found =
        std::find_if(Pieces.begin(), Pieces.end(), [Piece](const engine::Ref<T>& P) { return P.Get() == Piece; });
    if (found == Pieces.end()) return false;
    Pieces.erase(found);
    return true;
}

// The pieces on the board of level Lvl but ExceptMe, in list order.
template <class T>
std::vector<T*> OfLevel(const std::vector<engine::Ref<T>>& Pieces, std::int32_t Lvl, const T* ExceptMe) {
    std::vector<T*> found;
    for (const auto& P : Pieces)
        if (OnBoard(P.Get()) && P.Get() != ExceptMe && P->Lvl == Lvl) found.push_back(P.Get());
    return found;
}

}  // namespace DropOnBoard
}  // namespace Tolvar
