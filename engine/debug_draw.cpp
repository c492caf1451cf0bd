/*
 * Keeps one frame's debug lines in a single shared state: Line adds while the switch is on, Lines
 * exposes the list itself, and EndFrame empties it.
 */
#include "engine/debug_draw.h"

namespace engine {

namespace {
struct DebugDrawState {
    bool enabled = false;
    std::vector<DebugLine> lines;
};
DebugDrawState& S() {
    static DebugDrawState state;
    return state;
}
}  // namespace

void DebugDraw::SetEnabled(bool on) {
    S().enabled = on;
    if (!on) S().lines.clear();
}

bool DebugDraw::IsEnabled() { return S().enabled; }

void DebugDraw::Line(Vector3 a, Vector3 b, Color color) {
    if (S().enabled) S().lines.push_back({a, b, color});
}

const std::vector<DebugLine>& DebugDraw::Lines() { return S().lines; }

// Leaves the switch as it is, unlike Reset.
void DebugDraw::EndFrame() { S().lines.clear(); }

void DebugDraw::Reset() {
    S().enabled = false;
    S().lines.clear();
}

}  // namespace engine
