/*
 * Runs the screenshot command from start to finish on a tiny game and inspects what it leaves
 * behind: the exit code, the picture and the log. The game is one scene whose component counts its
 * updates and recolours the camera's background. Its results go into a global, because the test
 * never holds a pointer to that component.
 */
#include "engine/render/screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/app/application.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/render/canvas2d.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

struct Counts {
    int updates = 0;
    std::vector<std::string> focus;
};
Counts counts;

struct Counter : engine::Component {
    void Update() override {
        ++counts.updates;
        // The picture must show the last frame: the sky turns from red to green on the way.
        if (auto* cam = engine::Camera::main()) cam->backgroundColor = counts.updates >= 30 ? engine::Color(0, 1, 0) : engine::Color(1, 0, 0);
    }
    void OnApplicationFocus(bool hasFocus) override { counts.focus.push_back(hasFocus ? "focus" : "unfocus"); }
};

class ScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The global outlives each test, so without this reset the update count would carry over
        // to the next one.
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

TEST_F(ScreenshotTest, AScreenshotShowsTheLastOfItsFramesAtTheAskedSize) {
    RegisterLoading();
    const auto file = std::filesystem::temp_directory_path() / ("tolvar-run-" + std::to_string(::getpid()) + ".png");
    // With after at 1 the run makes exactly 30 updates, and the thirtieth turns the background
    // green. A picture of any earlier frame would be red.
    EXPECT_EQ(engine::Screenshot::Run({.file = file, .after = 1, .width = 90, .height = 160}), 0);
    EXPECT_EQ(counts.updates, 30);
    EXPECT_EQ(counts.focus, std::vector<std::string>{"unfocus"});
    const auto picture = engine::Snapshot::LoadPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 90);
    EXPECT_EQ(picture->height, 160);
    EXPECT_EQ(picture->At(45, 80), 0x00FF00FFu);
}

TEST_F(ScreenshotTest, AScreenshotIntoAFolderThatIsNotThereFails) {
    EXPECT_NE(engine::Screenshot::Run({.file = "/nonexistent-folder/x.png", .after = 0}), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Could not write"), 1);
}

}  // namespace
