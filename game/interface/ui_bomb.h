#pragma once
// UIBomb: the small world-space level label of a bomb. It writes the bomb's level whenever
// the bomb raises its update event (spawn, load, merge, and the reset before the pool).

#include "engine/connection.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

namespace Tolvar {

class Bomb;

class UIBomb final : public engine::Component {
public:
    engine::Ref<Bomb> MyBomb;            // authored
    engine::Ref<engine::Text> LvlLabel;  // authored

    void Awake() override;
    void OnDestroy() override;

    void MyUnit_EventOnBombUpdate(Bomb* B);

private:
    engine::ScopedConnection BombEvents;
};

}  // namespace Tolvar
