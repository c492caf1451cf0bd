#pragma once
// A fresh engine for every test: no objects, no scenes, time at zero, a manual clock, memory
// preferences and a log capture. Advance() steps whole frames, so routines, tweens and delayed
// calls run exactly as in the game.

#include <gtest/gtest.h>

#include <memory>

#include "engine/log.h"
#include "engine/time/clock.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Steps frames of 1/fps seconds until `seconds` have passed (at least one frame).
    void Advance(double seconds, int fps = 30);
    void Frame(float dt = 1.f / 30.f);

    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace testsupport
