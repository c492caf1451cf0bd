#pragma once
// Runs every tween once per frame in the frame's tween stage: scaled tweens on the frame's
// delta time, unscaled ones on its unscaled delta. A tween made during that update (in a
// callback) first moves on the next one. Steady state allocates nothing.

#include <functional>
#include <memory>

#include "engine/tween/tween.h"

namespace engine {

class TweenManager {
public:
    // Hooks the tween stage of the frame loop; the first tween made does it too.
    static void Install();
    static void Update();
    // Drops every tween without a callback: a fresh start for tests.
    static void Reset();
    // Tweens the manager runs (those inside sequences count with their sequence).
    [[nodiscard]] static int ActiveCount();

    // Engine-internal: hands a new tween to the manager.
    static Tween Add(std::shared_ptr<tweening::TweenCore> core);
    // Kills every running tween `which` picks; returns how many.
    static int KillWhere(const std::function<bool(const tweening::TweenCore&)>& which, bool complete);
};

}  // namespace engine
