#pragma once
// The time line of a sequence: tweens and callbacks at fixed positions, rendered in the order
// they were added (reverse order when the time line runs backwards).

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_core.h"

namespace engine::tweening {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // False when the sequence or the tween can no longer be placed (logged).
    bool Place(double at, const std::shared_ptr<TweenCore>& tween);
    bool PlaceCallback(double at, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    [[nodiscard]] double End() const noexcept { return end; }
    [[nodiscard]] double LastPlaced() const noexcept { return lastPlaced; }

    void Release() override;

protected:
    void Render(float easedFraction, int loop) override;
    void LoopBegun(int loop) override;
    [[nodiscard]] bool RendersEveryLoop() const override { return true; }

private:
    struct Item {
        double at = 0;
        double length = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    [[nodiscard]] bool Open() const;
    void Lengthen(double to);
    void RenderRange(double from, double to);

    std::vector<Item> items;
    double end = 0;  // exact; the float duration may round below it
    double lastPlaced = 0;
    double shown = 0;  // the time line position rendered last, within the loop
};

}  // namespace engine::tweening
