/*
 * Feeds hand-made frame steps to the static Time functions and compares the scaled and unscaled
 * totals, the frame count and the clock-based realtime they report. Time and the current clock are
 * shared by the whole process, so the fixture resets both around a test and installs a manual
 * clock. Tests then set a scale, begin frames and read the results; a new scale applies from the
 * next frame on.
 */
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/time/clock.h"

namespace {

using engine::Time;

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        engine::Clock::SetCurrent(clock);
    }
    void TearDown() override {
        Time::Reset();
        engine::Clock::SetCurrent(nullptr);
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

TEST_F(TimeTest, ZeroScaleStopsScaledTimeWhileUnscaledTimeGoesOn) {
    Time::BeginFrame(0.5f);
    Time::SetTimeScale(0);
    Time::BeginFrame(0.25f);
    // Scaled time keeps the 0.5 of the first frame, while unscaled time grows to 0.5 + 0.25 =
    // 0.75.
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.5f);
    EXPECT_EQ(Time::unscaledTime(), 0.75f);
    EXPECT_EQ(Time::frameCount(), 2);

    Time::SetTimeScale(2);
    // A real step of 0.25 at scale 2 is a scaled step of 0.5, so scaled time goes from 0.5 to 1.0.
    Time::BeginFrame(0.25f);
    EXPECT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_EQ(Time::time(), 1.0f);
    EXPECT_EQ(Time::unscaledTime(), 1.0f);
}

TEST_F(TimeTest, UnusableScalesAndStepsCountAsZero) {
    for (float scale : {-1.0f, NAN, INFINITY}) {
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::timeScale(), 0.0f) << scale;
    }
    Time::SetTimeScale(1);
    // A NaN or infinity added to a running total would never leave it again, so such steps must be
    // dropped before the sum.
    for (float step : {-1.0f, NAN, INFINITY}) Time::BeginFrame(step);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 3);  // the frames still happened
}

TEST_F(TimeTest, SceneLoadRestartsOnlyTimeSinceLevelLoad) {
    Time::BeginFrame(1);
    Time::OnSceneLoaded();
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(1);
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.5f);
    EXPECT_EQ(Time::time(), 1.5f);
}

TEST_F(TimeTest, RealtimeFollowsTheCurrentClockNotTheFrames) {
    Time::BeginFrame(1);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0f);
    clock->Advance(2.5);
    EXPECT_EQ(Time::realtimeSinceStartup(), 2.5f);
}

TEST_F(TimeTest, ResetClearsEverything) {
    Time::SetTimeScale(3);
    Time::BeginFrame(1);
    Time::Reset();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
