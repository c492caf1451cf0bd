/*
 * Picks a delay between 0 and RndDelay once, in Awake, and stores it in the LoopTweenAnimation on
 * the same object.
 */
#include "game/interface/set_tween_random_delay.h"

#include "engine/core/game_object.h"
#include "engine/random.h"
#include "game/board/loop_tween_animation.h"

namespace Tolvar {

void SetTweenRandomDelay::Awake() {
    if (auto* animation = GetComponent<LoopTweenAnimation>()) animation->Delay = engine::Random::Range(0.f, RndDelay);
}

}  // namespace Tolvar
