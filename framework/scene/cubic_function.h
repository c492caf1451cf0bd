#pragma once
// CubicFunction: A x^3 + B x^2 + C x + D.

namespace ZarnPlugin {

struct CubicFunction {
    float A = 0, B = 0, C = 0, D = 0;

    [[nodiscard]] constexpr float Value(float x) const { return A * x * x * x + B * x * x + C * x + D; }
};

}  // namespace ZarnPlugin
