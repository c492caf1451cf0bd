#pragma once
// IObstacleWorker: what an obstacle needs of a unit working on it. The board's Unit derives
// from it; obstacles keep their workers as handles to it.

#include "engine/core/component.h"

namespace Tolvar {

class Obstacle;

class IObstacleWorker : public engine::Component {
public:
    // This worker's share of an obstacle's clearing speed.
    [[nodiscard]] virtual float GetObstacleClearMF() const = 0;
    // Called by the obstacle when the worker joins (true) or leaves (false) it.
    virtual void ToggleWork(Obstacle* O, bool bWork) = 0;
    // The obstacle the worker is on, or null.
    [[nodiscard]] virtual Obstacle* WorkingOnIt() const = 0;
};

}  // namespace Tolvar
