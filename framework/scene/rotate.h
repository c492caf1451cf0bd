#pragma once
// Rotate: a constant spin, degrees per second about each axis. RotateOnStart: one turn when
// the object first shows, by fixed angles or by random ones up to them.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace ZarnPlugin {

class Rotate : public engine::Component {
public:
    engine::Vector3 RotateSpeed;
    engine::Space Space = engine::Space::Self;

    // A spin of zero switches the component off for good.
    void Start() override;
    void Update() override;
};

class RotateOnStart : public engine::Component {
public:
    bool bRandomBetween = false;
    bool bUseNegativesInRandom = false;  // random angles in [-angle, angle] rather than [0, angle]
    engine::Vector3 Angles;
    engine::Space Space = engine::Space::Self;

    void Start() override;
};

}  // namespace ZarnPlugin
