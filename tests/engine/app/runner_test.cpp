/*
 * Tests how the runner picks its first scene, steps headless frames, ends on a signal and turns
 * seconds into frames. Components in the Loading scene write to the global counts, which outlive
 * the world that the runner tears down, so the results can still be read after RunHeadless
 * returns.
 */
#include "engine/app/runner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

struct Counts {
    int updates = 0;
    std::vector<std::string> focus;
};
Counts counts;

struct Counter : engine::Component {
    void Update() override { ++counts.updates; }
    void OnApplicationFocus(bool hasFocus) override { counts.focus.push_back(hasFocus ? "focus" : "unfocus"); }
};

class RunnerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        counts = {};
    }
    static void RegisterLoading() {
        engine::SceneManager::RegisterScene("Loading", [] {
            auto* cam = engine::GameObject::Create("Camera");
            cam->AddComponent<engine::Camera>();
            cam->AddComponent<Counter>();
        });
    }
};

TEST_F(RunnerTest, StartsTheLoadingSceneOrElseAnEmptyOneWithACamera) {
    engine::Runner::Start();
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->gameObject().name, "Main Camera");
    EXPECT_EQ(engine::World::ObjectCount(), 1u);

    // Clears the world left by the first Start, so the second one shows only the effect of the
    // registered scene.
    engine::Application::ResetForTests();
    RegisterLoading();
    engine::Runner::Start();
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading");
    ASSERT_NE(engine::Camera::main(), nullptr);
    EXPECT_EQ(engine::Camera::main()->gameObject().name, "Camera");
}

TEST_F(RunnerTest, HeadlessRunsStepWholeFramesAndEndWithFocusLoss) {
    RegisterLoading();
    EXPECT_EQ(engine::Runner::RunHeadless(2), 0);
    // Two simulated seconds at 30 frames each make 60 updates.
    EXPECT_EQ(counts.updates, 60);
    EXPECT_EQ(counts.focus, std::vector<std::string>{"unfocus"});
    EXPECT_EQ(engine::World::ObjectCount(), 0u);
}

// Raises a signal from the tenth frame's Update, as a shell's kill or Ctrl-C would mid-run.
struct Signaller : engine::Component {
    // Static, because the scene builder creates the component itself; the test sets the number
    // before the run.
    static inline int Signal = 0;
    void Update() override {
        if (counts.updates == 10) std::raise(Signal);
    }
};

// The type a signal handler may portably write to.
volatile std::sig_atomic_t caughtByTheTest = 0;
extern "C" void TestHandler(int signal) { caughtByTheTest = signal; }

TEST_F(RunnerTest, HeadlessRunsEndOnSigtermAndSigintAsAClosedWindowDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        engine::SceneManager::RegisterScene("Loading", [] {
            auto* cam = engine::GameObject::Create("Camera");
            cam->AddComponent<engine::Camera>();
            cam->AddComponent<Counter>();
            // Added after Counter, which has then already counted the tenth frame when the signal
            // is raised in it.
            cam->AddComponent<Signaller>();
        });
        // SetUp runs once per test, not once per signal, so the loop clears the counts itself.
        counts = {};
        caughtByTheTest = 0;
        Signaller::Signal = signal;
        // Whatever handled the signal before the run handles it again after.
        struct sigaction test {}, before {}, after {};
        test.sa_handler = &TestHandler;
        sigemptyset(&test.sa_mask);
        sigaction(signal, &test, &before);

        // Left alone, 1000 seconds would be 30000 frames, so stopping at 10 must come from the
        // signal.
        EXPECT_EQ(engine::Runner::RunHeadless(1000), 0);
        EXPECT_EQ(counts.updates, 10);
        EXPECT_EQ(counts.focus, std::vector<std::string>{"unfocus"});
        EXPECT_EQ(engine::World::ObjectCount(), 0u);
        // Still zero: during the run the signal went to the runner's handler, not to this one.
        EXPECT_EQ(caughtByTheTest, 0);
        // One call puts back the handler from before the test and reports in after what the runner
        // left installed.
        sigaction(signal, &before, &after);
        EXPECT_EQ(after.sa_handler, &TestHandler);
    }
}

TEST_F(RunnerTest, SimulatedFramesRoundAndRefuseNonsense) {
    // 0.01 x 30 = 0.3 rounds to 0 and 0.02 x 30 = 0.6 to 1; negative and NaN give 0, and huge
    // values stop at 300000000.
    const std::pair<double, long long> cases[] = {{1, 30}, {0.5, 15}, {0.01, 0}, {0.02, 1}, {0, 0}, {-3, 0}, {NAN, 0}, {1e300, 300000000}};
    for (auto [seconds, frames] : cases) EXPECT_EQ(engine::Runner::SimulatedFrames(seconds), frames) << seconds;
}

}  // namespace
