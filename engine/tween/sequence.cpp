/*
 * Places tweens and callbacks on a time line and plays them by moving each child to its local
 * time. The Sequence methods forward to a SequenceCore, which accepts content only until it starts
 * or is nested. During play Render turns the eased fraction into a time line position and
 * RenderRange visits the items between the old and new state, while LoopBegun readies them for
 * another loop. Children can run user code, so the walks stop when the sequence is killed or its
 * epoch changes.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/tween/sequence_core.h"

namespace engine {

namespace tweening {

namespace {
// Negative, infinite and NaN times count as 0, so one bad argument cannot spoil the end of the
// time line.
double Seconds(double s) { return std::isfinite(s) && s > 0 ? s : 0.0; }
}  // namespace

bool SequenceCore::Open() const {
    if (killed || started || position > 0 || sequenced) {
        Debug::LogWarning("A sequence takes no more content once it has started or is nested");
        return false;
    }
    return true;
}

// The end only grows: a short tween inserted early leaves it alone. The float duration is
// refreshed from it each time.
void SequenceCore::Lengthen(double to) {
    end = std::max(end, to);
    duration = static_cast<float>(end);
}

// With the end at 2, appending a tween of length 1.5 puts it at 2 and moves the end to 3.5;
// joining one of length 3 then also starts at 2 and moves the end to 5.
bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Open() || !tween) return false;
    if (tween.get() == this || tween->killed || tween->started || tween->position > 0 || tween->sequenced) {
        Debug::LogWarning("Only a fresh tween that is in no other sequence can join a sequence");
        return false;
    }
    // Has to come before FullDuration is read below, since the item needs a finite length.
    if (tween->loops < 0) {
        Debug::LogWarning("A tween looping without end plays one loop inside a sequence");
        tween->loops = 1;
    }
    tween->sequenced = true;
    at = Seconds(at);
    const double length = tween->FullDuration();
    items.push_back({at, length, tween, {}, false});
    lastPlaced = at;
    Lengthen(at + length);
    return true;
}

// Leaves lastPlaced alone, so a Join after a callback still lines up with the last tween.
bool SequenceCore::PlaceCallback(double at, std::function<void()> callback) {
    if (!Open() || !callback) return false;
    at = Seconds(at);
    items.push_back({at, 0, nullptr, std::move(callback), false});
    Lengthen(at);
    return true;
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!Open()) return false;
    Lengthen(end + Seconds(seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!Open()) return false;
    const double shift = Seconds(seconds);
    // Items at 0 and 2 shifted by 1 land at 1 and 3. lastPlaced moves along, or a later Join would
    // miss its partner.
    for (Item& item : items) item.at += shift;
    lastPlaced += shift;
    Lengthen(end + shift);
    return true;
}

void SequenceCore::Render(float easedFraction, int /*loop*/) {
    // Scales by the exact end and not by duration, so items at the very end are reached.
    RenderRange(shown, static_cast<double>(easedFraction) * end);
}

void SequenceCore::LoopBegun(int /*loop*/) {
    for (Item& item : items) item.fired = false;
    if (loopType == LoopType::Yoyo) return;  // the next loop runs back from where this one ended
    // Restart (and incremental, which a sequence plays as restart): everything back to its start.
    const unsigned mine = epoch;
    // Rewinds last to first, so where several tweens drive the same value the earliest one writes
    // its start last.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->tween && it->tween->started) it->tween->GoTo(0);
        if (killed || epoch != mine) return;
    }
    shown = 0;
}

// Moving from 0.5 to 1.75 over tweens at [0, 1] and [1, 3] sends the first to its end at 1 and the
// second to 0.75, so a large step skips nothing. Going back to 0.5 takes the second to 0 first,
// then the first to 0.5.
void SequenceCore::RenderRange(double from, double to) {
    const unsigned mine = epoch;
    const bool forward = to >= from;
    shown = to;
    const auto visit = [&](Item& item) {
        if (item.tween) {
            TweenCore& tween = *item.tween;
            if (tween.killed) return true;
            const double local = std::clamp(to - item.at, 0.0, item.length);
            // The started test lets a tween begin even when its local time is still 0, as with one
            // of zero length.
            const bool reached = forward ? to >= item.at && (!tween.started || tween.position != local)
                                         : from > item.at && tween.started && tween.position != local;
            if (reached) tween.GoTo(local);
        } else if (!item.fired && (forward ? to >= item.at : to <= item.at)) {
            // Set before the call, so a callback that causes another render does not fire itself
            // again.
            item.fired = true;
            Fire(item.callback, "sequence callback");
        }
        return !killed && epoch == mine;
    };
    if (forward) {
        for (Item& item : items)
            if (!visit(item)) return;
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (!visit(*it)) return;
    }
}

// Children are released before the items are dropped, because the sequence holds them through
// those items.
void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : items)
        if (item.tween) item.tween->Release();
    items.clear();
}

}  // namespace tweening

namespace {
// The cast is unchecked: the core of a Sequence has to be a SequenceCore.
tweening::SequenceCore* AsSequence(const std::shared_ptr<tweening::TweenCore>& core) {
    return static_cast<tweening::SequenceCore*>(core.get());
}
}  // namespace

// An empty Sequence ignores the call, and a refused tween still returns the sequence, so chains go
// on either way. The other builder methods follow the same pattern.
Sequence& Sequence::Append(const Tween& tween) {
    if (core) AsSequence(core)->Place(AsSequence(core)->End(), tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (core) AsSequence(core)->Place(AsSequence(core)->LastPlaced(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float atPosition, const Tween& tween) {
    if (core) AsSequence(core)->Place(atPosition, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (core) AsSequence(core)->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (core) AsSequence(core)->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core) AsSequence(core)->PlaceCallback(AsSequence(core)->End(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> callback) {
    if (core) AsSequence(core)->PlaceCallback(atPosition, std::move(callback));
    return *this;
}

}  // namespace engine
