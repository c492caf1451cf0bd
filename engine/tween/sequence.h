#pragma once
// Sequence: a tween made of other tweens and callbacks placed on one time line. The tweens put
// in belong to it from then on (the manager no longer runs them on their own); their delays and
// loops count inside the sequence, a tween that loops without end counts one loop. A sequence
// takes no more content once it has started or been put inside another sequence.

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;  // empty; DOTween::Sequence() makes a live one

    // At the end of the time line.
    Sequence& Append(const Tween& tween);
    // At the start of the tween added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atPosition, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything already in later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atPosition, std::function<void()> callback);

private:
    friend class DOTween;
    explicit Sequence(std::shared_ptr<tweening::TweenCore> core) noexcept : Tween(std::move(core)) {}
};

}  // namespace engine
