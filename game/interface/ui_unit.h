#pragma once
// UIUnit: the small world-space level label of a unit. It writes the unit's level whenever
// the unit raises its update event (spawn, hatch, load, merge, and the reset before the pool).

#include "engine/connection.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Tolvar {

class Unit;

class UIUnit final : public engine::Component {
public:
    engine::Ref<Unit> MyUnit;           // authored
    engine::Ref<engine::Text> LvlLabel;  // authored

    void Awake() override;
    void OnDestroy() override;

    void MyUnit_EventOnUnitUpdate(Unit* U);

private:
    engine::ScopedConnection UnitEvents;
};

}  // namespace Tolvar
