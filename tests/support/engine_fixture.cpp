#include "support/engine_fixture.h"

#include <cmath>

#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random.h"
#include "engine/services/ad_mediation.h"

namespace testsupport {

void EngineTest::SetUp() {
    engine::Application::ResetForTests();
    clock = std::make_shared<engine::ManualClock>();
    engine::Clock::SetCurrent(clock);
    engine::Random::InitState(12345);
    engine::PlayerPrefs::UseMemory();
    // A test that starts over calls SetUp again: the old capture goes first, or the new one
    // would hand the log back to a freed capture when it ends.
    log.reset();
    log = std::make_unique<engine::LogCapture>();
}

void EngineTest::TearDown() {
    engine::Application::ResetForTests();
    log.reset();
    engine::Clock::SetCurrent(nullptr);
    engine::services::SetAdMediation(nullptr);
}

void EngineTest::Frame(float dt) {
    clock->Advance(dt);
    engine::Application::Step(dt);
}

void EngineTest::Advance(double seconds, int fps) {
    const int frames = std::max(1, static_cast<int>(std::llround(seconds * fps)));
    const float dt = 1.f / static_cast<float>(fps);
    for (int i = 0; i < frames; ++i) Frame(dt);
}

}  // namespace testsupport
