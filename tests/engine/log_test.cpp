// The log capture: lines go to the newest live capture, whichever order captures end in, and a
// fixture may start afresh inside a test.

#include "engine/log.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/engine_fixture.h"

namespace {

using engine::Debug;
using engine::LogCapture;

TEST(LogCapture, LinesReachTheNewestLiveCaptureWhateverOrderCapturesEndIn) {
    LogCapture outer;
    auto older = std::make_unique<LogCapture>();
    auto newer = std::make_unique<LogCapture>();
    older.reset();  // ends before the capture started after it
    Debug::Log("first");
    EXPECT_TRUE(newer->Contains("first"));
    EXPECT_FALSE(outer.Contains("first"));
    newer.reset();
    Debug::Log("second");
    EXPECT_TRUE(outer.Contains("second"));
}

class FixtureStartedAfresh : public testsupport::EngineTest {};

TEST_F(FixtureStartedAfresh, ASecondSetUpLeavesOneLiveCaptureThatTearDownEnds) {
    LogCapture outside;  // stands for whatever captured before the test
    SetUp();
    SetUp();
    Debug::Log("inside");
    EXPECT_TRUE(log->Contains("inside"));
    EXPECT_FALSE(outside.Contains("inside"));
    TearDown();
    Debug::Log("after");
    EXPECT_TRUE(outside.Contains("after"));
    SetUp();  // gtest's own TearDown follows
}

}  // namespace
