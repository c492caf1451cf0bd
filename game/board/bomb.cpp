#include "game/board/bomb.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"

namespace Tolvar {

namespace {

// Searches keep the first best and start from this distance.
constexpr float BestDistanceStart = 999999.f;

bool OnBoard(const engine::Component* C) { return engine::IsAlive(C) && C->gameObject().activeInHierarchy(); }

}  // namespace

void Bomb::UpdateLevel(std::int32_t NewLevel) {
    Lvl = NewLevel;
    EventOnBombUpdate.Raise(this);
}

Bomb* Bomb::GetNearestMergableBomb() const {
    const Environment* env = Env.Get();
    const Grid* grid = env ? env->Grid2D() : nullptr;
    if (!grid) return nullptr;
    const engine::Vector3 me = transform().position();
    bool bValid = false;
    const engine::Vector2Int cell = grid->GetGridPosition(me, bValid);
    if (!bValid) return nullptr;
    const auto candidates = env->GetObjectsWithComponentInRange<Bomb>(cell, 0);
    if (!candidates) return nullptr;
    Bomb* best = nullptr;
    float bestDistance = BestDistanceStart;
    for (Bomb* candidate : *candidates) {
        if (candidate == this || !OnBoard(candidate) || candidate->Lvl != Lvl) continue;
        const GridObject* footprint = candidate->GetComponent<GridObject>();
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
