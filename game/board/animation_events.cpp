/*
 * Passes the end of a clip on to its subscribers.
 */
#include "game/board/animation_events.h"

namespace Tolvar {

void AnimationEvents::OnAnimationComplete() {
    if (!OnAnimationCompleteEvent.Empty()) OnAnimationCompleteEvent.Raise();
}

}  // namespace Tolvar
