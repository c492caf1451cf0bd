// The start-up scene as authored: what it holds, the status label following the language, the
// bar filling, and the picture a player sees.

#include "game/content/loading_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/assets.h"
#include "engine/camera/camera.h"
#include "engine/render/canvas2d.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/locale/locale_text.h"
#include "game/content/config_bundle.h"
#include "game/content/game_content.h"
#include "../core/startup_fixture.h"

namespace {

using engine::GameObject;

// The tests find the bar's image by object name and drive start-up in steps of simulated time, so
// each check depends on how much time its test has advanced so far.
class LoadingSceneTest : public startup_test::StartupTest {
protected:
    // The lookup runs afresh on every call and gives null when no object has that name or it
    // carries no image, so callers assert the result before they read the fill.
    static engine::Image* Fill() {
        auto* go = GameObject::Find(Tolvar::Content::LoadingProgressName);
        return go ? go->GetComponent<engine::Image>() : nullptr;
    }
};

TEST_F(LoadingSceneTest, HoldsTheInstanceTheLoaderAndAScreenSpaceStatus) {
    OpenLoading();
    const auto instances = engine::FindObjectsOfType<Tolvar::GameInstance>();
    // A hard assertion, because indexing an empty vector on the next line would be undefined; a
    // second instance fails here too.
    ASSERT_EQ(instances.size(), 1u);
    Tolvar::GameInstance& gi = *instances[0];
    ASSERT_TRUE(gi.Usr && gi.Locale);
    EXPECT_EQ(&gi.Usr->gameObject(), &gi.gameObject());  // they travel with the instance
    EXPECT_EQ(&gi.Locale->gameObject(), &gi.gameObject());

    Tolvar::LoadGame* loader = Loader();
    ASSERT_TRUE(loader && loader->LoadingTextLabel);
    EXPECT_EQ(loader->LoadDelayInSec, 2.f);
    auto* label = loader->LoadingTextLabel->GetComponent<engine::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, "");  // no raw id before the texts are known
    ASSERT_TRUE(label->canvas());
    EXPECT_EQ(label->canvas()->renderMode, engine::Canvas::RenderMode::ScreenSpaceOverlay);

    ASSERT_TRUE(engine::Camera::main());
    EXPECT_EQ(engine::Camera::main()->backgroundColor, engine::Color::Hex(0x8FD3FF));
    auto* title = GameObject::Find("Title");
    ASSERT_TRUE(title && title->GetComponent<engine::Text>());
    EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Tolvar");
}

TEST_F(LoadingSceneTest, TheStatusFollowsALanguageChange) {
    OpenLoading();
    Advance(0.3, Fps);
    ASSERT_EQ(Status(), "Connecting to the server...");
    ASSERT_TRUE(ZarnPlugin::Locale::I());
    // The switch comes while the first message is showing. At 0.5 seconds that same message must
    // read in Russian, so the label has to be translated again at once and not just at the next
    // message, which is checked at 1.5 seconds.
    ZarnPlugin::Locale::I()->ChangeLanguage(ZarnPlugin::Constants::Lang::ru);
    Advance(0.2, Fps);
    EXPECT_EQ(Status(), "Подключаемся к серверу...");
    Advance(1, Fps);
    EXPECT_EQ(Status(), "Загружаем данные...");
}

TEST_F(LoadingSceneTest, TheBarFillsOverTheStartUp) {
    OpenLoading();
    ASSERT_TRUE(Fill());
    EXPECT_EQ(Fill()->fillAmount, 0.f);
    float last = 0;
    // Six steps of 0.3 seconds end at 1.8, just short of the loader's 2-second delay, so the bar
    // is still on screen at the last reading. Every step must raise the fill strictly; a bar that
    // pauses fails.
    for (int step = 1; step <= 6; ++step) {
        Advance(0.3, Fps);
        ASSERT_TRUE(Fill());
        EXPECT_GT(Fill()->fillAmount, last) << step;
        last = Fill()->fillAmount;
    }
    // A bar growing evenly over the 2 seconds would stand at 1.8 / 2 = 0.9 here and fail, so the
    // fill has to run ahead of the delay.
    EXPECT_GT(last, 0.95f);
    EXPECT_LE(last, 1.f);
    EXPECT_TRUE(RunUntilMain(1));
}

TEST_F(LoadingSceneTest, TheGameRegistersWhatStartUpNeeds) {
    engine::Application::ResetForTests();
    Tolvar::Content::RegisterGameContent();
    EXPECT_TRUE(engine::SceneManager::HasScene("Loading"));
    EXPECT_TRUE(engine::Assets::FindPrefab(Tolvar::ConfigBundleAddress));
    EXPECT_TRUE(engine::Assets::ReadText("Locale_en"));
    EXPECT_TRUE(engine::Assets::ReadText("Locale_ru"));
}

TEST_F(LoadingSceneTest, APictureHalfASecondInShowsTheLoadingScreen) {
    engine::Application::ResetForTests();
    Tolvar::Content::RegisterGameContent();
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    const auto file = std::filesystem::temp_directory_path() / ("tolvar-loading-" + std::to_string(::getpid()) + ".png");
    // The size matters below: the pixel positions are written for a picture of 540 by 960.
    ASSERT_EQ(engine::Screenshot::Run({.file = file, .after = 0.5, .width = 540, .height = 960}), 0);
    const auto picture = engine::Snapshot::LoadPng(file);
    // Removed before the assertion, so a picture that fails to load leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(picture);

    // Sky in the corners, the bar's orange start and cream end, white letters of the name and
    // brown letters of the status somewhere in their rows.
    const auto rowHas = [&](int y, int x0, int x1, std::uint32_t rgba) {
        // The range is half open and the colour must match exactly, so a blended pixel on a
        // letter's edge does not count; one pixel of the pure colour is enough.
        for (int x = x0; x < x1; ++x)
            if (picture->At(x, y) == rgba) return true;
        return false;
    };
    EXPECT_EQ(picture->At(5, 5), 0x8FD3FFFFu);
    EXPECT_EQ(picture->At(534, 954), 0x8FD3FFFFu);
    EXPECT_EQ(picture->At(120, 630), 0xFF9F1CFFu);
    // Same row as the orange pixel but further right: half a second in, the fill must not have
    // reached this point.
    EXPECT_EQ(picture->At(425, 630), 0xFFF4DCFFu);
    EXPECT_TRUE(rowHas(370, 120, 420, 0xFFFFFFFFu));
    EXPECT_TRUE(rowHas(680, 80, 460, 0x8B5A2BFFu));
    EXPECT_FALSE(log->Contains("SID_"));
}

}  // namespace
