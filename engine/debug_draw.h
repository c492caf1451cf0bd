#pragma once
// Debug lines for one frame, the stand-in for an editor's scene-view drawing. Off by default:
// while off, Line records nothing, so a call left in game code costs nothing and draws nothing.
// The frame loop drops the frame's lines after rendering.

#include <vector>

#include "engine/core/math.h"

namespace engine {

struct DebugLine {
    Vector3 a;
    Vector3 b;
    Color color;
};

class DebugDraw {
public:
    static void SetEnabled(bool on);
    [[nodiscard]] static bool IsEnabled();

    static void Line(Vector3 a, Vector3 b, Color color = Color::white());
    // The lines drawn since the last frame ended.
    [[nodiscard]] static const std::vector<DebugLine>& Lines();

    // ---- Engine-internal: the frame loop and tests. ----
    static void EndFrame();
    // Lines dropped and drawing switched off.
    static void Reset();
};

}  // namespace engine
