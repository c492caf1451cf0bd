#pragma once
// Queries shared by the pieces that merge by level (units and bombs).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/on_board.h"

namespace Tolvar {

// The nearest other movable piece of Self's kind and level on Self's own cell, the first of
// equals; null off the board.
template <class T>
T* GetNearestSameLevel(const T& Self, const Environment* Env) {
    const Grid* grid = Env ? Env->Grid2D() : nullptr;
    if (!grid) return nullptr;
    const engine::Vector3 me = Self.transform().position();
    bool bValid = false;
    const engine::Vector2Int cell = grid->GetGridPosition(me, bValid);
    if (!bValid) return nullptr;
    const auto candidates = Env->template GetObjectsWithComponentInRange<T>(cell, 0);
    if (!candidates) return nullptr;
    T* best = nullptr;
    float bestDistance = 999999.f;  // searches start from this distance
    for (T* candidate : *candidates) {
        if (candidate == &Self || !OnBoard(candidate) || candidate->Lvl != Self.Lvl) continue;
        const GridObject* footprint = candidate->template GetComponent<GridObject>();
        if (!footprint || footprint->bStatic) continue;
        const float distance = (candidate->transform().position() - me).sqrMagnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace Tolvar
