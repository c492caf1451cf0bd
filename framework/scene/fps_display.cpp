/*
 * Counts frames until the measured time reaches MeasureInterval; the next Update then publishes
 * the rate and starts over without counting itself.
 */
#include "framework/scene/fps_display.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace ZarnPlugin {

void FPSDisplay::Awake() {
    if (!TextLabel) TextLabel = GetComponent<engine::Text>();
}

void FPSDisplay::Update() {
    if (ElapsedTime < MeasureInterval) {
        // Thirty frames of 1/60 second fill half a second and read as 60.
        ++FramesCount;
        ElapsedTime += engine::Time::unscaledDeltaTime();
        return;
    }
    // The rate in single precision: the double sum of float steps is a hair above the interval.
    const float rate = ElapsedTime > 0 ? static_cast<float>(FramesCount) / static_cast<float>(ElapsedTime) : 0.f;
    // The cap keeps the value inside int, since converting a float beyond its range is undefined.
    const int fps = rate < 1e9f ? static_cast<int>(std::trunc(rate)) : 999999999;
    if (engine::Text* label = TextLabel.Get()) {
        label->text = std::to_string(fps) + " FPS";
        if (fps >= 25) label->color = engine::Color{0, 1, 0, 1};
        else if (fps >= 15) label->color = engine::Color{1, 0.92156863f, 0.015686275f, 1};
        else label->color = engine::Color{1, 0, 0, 1};
    }
    ElapsedTime = 0;
    FramesCount = 0;
}

}  // namespace ZarnPlugin
