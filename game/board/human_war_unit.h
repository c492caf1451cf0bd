#pragma once
// HumanWarUnit: a soldier. Its animator follows the unit's state, and the working effects of
// the soldiers of a group start a little apart, by each soldier's place in it.

#include <cstdint>

#include "engine/core/object.h"
#include "game/board/war_unit.h"

namespace engine {
class Animator;
}

namespace Brasko {

class HumanWarUnit final : public WarUnit {
public:
    engine::Ref<engine::Animator> AnimatorComp;
    std::int32_t Index = 0;
    std::int32_t AnimStateKey = 0;

    void BeginPlay(Tolvar::Unit* U) override;

protected:
    void MyUnit_EventOnStateChange(Tolvar::Unit* U) override;
};

}  // namespace Brasko
