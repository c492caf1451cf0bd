#pragma once
// Bomb: a board object with a level that the player drags like a unit. Two bombs of a level
// merge into one of the next; a bomb dropped on an obstacle blows part of its clearing work
// away and is used up. It has no look per level and does no work.
//
// The board object also carries a GridObject (one cell, not static), a DragAndDrop, a
// PoolObject (pool tag "Bomb") and the level label UIBomb as a child.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event.h"

namespace Tolvar {

class Environment;

class Bomb final : public engine::Component {
public:
    using OnBombUpdate = engine::Event<Bomb*>;

    std::int32_t Lvl = 1;  // no upper bound
    OnBombUpdate EventOnBombUpdate;
    // The board the bomb stands on; its controller hands it over when it registers the bomb.
    engine::Ref<Environment> Env;

    // The non-static bomb of this level standing in this bomb's own cell, or null.
    [[nodiscard]] Bomb* GetNearestMergableBomb() const;
    // Lvl = NewLevel, then EventOnBombUpdate.
    void UpdateLevel(std::int32_t NewLevel);
};

}  // namespace Tolvar
