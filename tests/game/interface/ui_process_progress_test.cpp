/*
 * Builds a small widget tree by hand, drives a BigNumGenerator through start, pause, resume and
 * finish, and checks what the progress widget shows meanwhile. Make puts the generator on the root
 * and the widget some levels below, and the widget finds the generator by itself; no test hands it
 * over. Apart from the lookup test, which builds its own trees, the tests call Setup before
 * StartGeneration and read the fill, the background and the timer text after advancing time.
 */
#include "game/interface/ui_process_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/board/big_num_generator.h"
#include "game/board/obstacle.h"
#include "game/interface/ui_obstacle.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using Tolvar::BigNumGenerator;
using Tolvar::UIProcessProgress;

class UIProcessProgressTest : public testsupport::EngineTest {
protected:
    // A process on the root and its widget `depth` levels below, with a fill and a timer.
    UIProcessProgress* Make(int depth = 1, bool bInverse = false) {
        engine::BuildScope scope;
        GameObject* at = GameObject::Create("Owner");
        generator = at->AddComponent<BigNumGenerator>();
        for (int i = 0; i < depth; ++i) at = GameObject::Create("Level" + std::to_string(i + 1), at);
        auto* progress = at->AddComponent<UIProcessProgress>();
        progress->bInverse = bInverse;
        fill = GameObject::Create("Fill", at)->AddComponent<engine::Image>();
        fill->type = engine::Image::Type::Filled;
        // Fill and timer start inactive and the background disabled, so a test that later sees
        // them on knows the widget switched them on.
        fill->gameObject().SetActive(false);
        back = GameObject::Create("Back", at)->AddComponent<engine::Image>();
        back->SetEnabled(false);
        time = GameObject::Create("Time", at)->AddComponent<engine::Text>();
        time->gameObject().SetActive(false);
        progress->ProgressImage = fill;
        progress->BackgndImage = back;
        progress->TimeText = time;
        return progress;
    }
    // stoi reads the leading number and ignores what follows, so a unit after it does no harm; a
    // text without a leading number throws and fails the test.
    [[nodiscard]] int Seconds() const { return std::stoi(time->text); }

    BigNumGenerator* generator = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* back = nullptr;
    engine::Text* time = nullptr;
};

TEST_F(UIProcessProgressTest, CountsDownWholeSecondsAtTheProcessSpeed) {
    Make();
    Frame();
    generator->Setup(60, nullptr);
    generator->SetSpeedUpCoef(2);
    generator->StartGeneration(0);
    ASSERT_TRUE(time->gameObject().activeSelf());
    EXPECT_TRUE(fill->gameObject().activeSelf());
    EXPECT_TRUE(back->enabled());
    EXPECT_TRUE(fill->fillClockwise);
    // A process of 60 at speed 2 takes 30 seconds.
    EXPECT_EQ(Seconds(), 30);
    // The first tick comes a frame early, so it may still round up to 30; then one a tick.
    Advance(1);
    EXPECT_GE(Seconds(), 29);
    EXPECT_LE(Seconds(), 30);
    int last = Seconds();
    for (int tick = 0; tick < 4; ++tick) {
        Advance(1);
        EXPECT_EQ(Seconds(), last - 1) << "tick " << tick;
        last = Seconds();
    }
    // Five seconds at speed 2 cover 10 of the 60. The fill may be 0.04 off, which is 2.4 of the 60
    // or 1.2 seconds, a little more than one tick.
    EXPECT_NEAR(fill->fillAmount, 10.f / 60.f, 0.04f);
}

TEST_F(UIProcessProgressTest, AnInverseFillStartsFullAndEmpties) {
    Make(1, true);
    Frame();
    generator->Setup(10, nullptr);
    generator->StartGeneration(0);
    EXPECT_FALSE(fill->fillClockwise);
    EXPECT_NEAR(fill->fillAmount, 1, 1e-5f);
    Advance(5);
    EXPECT_NEAR(fill->fillAmount, 0.5f, 0.06f);
}

TEST_F(UIProcessProgressTest, APauseFreezesTheFillAndTheCountdownUntilResumed) {
    Make();
    Frame();
    generator->Setup(20, nullptr);
    generator->StartGeneration(0);
    Advance(4);
    generator->PauseGeneration();
    const float frozen = fill->fillAmount;
    const std::string shown = time->text;
    Advance(5);
    EXPECT_FLOAT_EQ(fill->fillAmount, frozen);
    EXPECT_EQ(time->text, shown);
    generator->ResumeGeneration(0);
    Advance(3);
    EXPECT_GT(fill->fillAmount, frozen);
    EXPECT_LT(Seconds(), std::stoi(shown));
}

TEST_F(UIProcessProgressTest, AFinishedProcessHidesTheFillAndTimer) {
    Make();
    Frame();
    generator->Setup(3, nullptr);
    generator->StartGeneration(0);
    Advance(4);
    EXPECT_FALSE(generator->bActive);
    EXPECT_FALSE(fill->gameObject().activeSelf());
    EXPECT_FALSE(time->gameObject().activeSelf());
    EXPECT_FALSE(back->enabled());
}

TEST_F(UIProcessProgressTest, AWidgetStartingOverARunningProcessTicksAtOnce) {
    UIProcessProgress* progress = Make();
    // Switched off before any frame has run, the widget misses StartGeneration and has to pick up
    // the process on its own start.
    progress->gameObject().SetActive(false);
    generator->Setup(10, nullptr);
    generator->StartGeneration(0);
    Advance(2);
    progress->gameObject().SetActive(true);
    Advance(1.5);
    EXPECT_TRUE(fill->gameObject().activeSelf());
    // About 3.5 of 10 seconds have passed, so up to 0.35 is expected. A widget counting from its
    // own activation would reach only 0.15 and fail the lower bound.
    EXPECT_GT(fill->fillAmount, 0.2f);
    EXPECT_LT(fill->fillAmount, 0.5f);
}

TEST_F(UIProcessProgressTest, FindsItsOwnerUpToFourLevelsUp) {
    // Depth 0 puts the widget on the owner itself, depth 4 is the last one that works, and depth 5
    // is one step too far.
    const std::pair<int, bool> cases[] = {{0, true}, {4, true}, {5, false}};
    for (const auto& [depth, bFound] : cases) {
        log->Clear();
        GameObject* owner = nullptr;
        GameObject* at = nullptr;
        {
            engine::BuildScope scope;
            owner = at = GameObject::Create("Owner");
            auto* obstacle = owner->AddComponent<Tolvar::Obstacle>();
            (void)obstacle;
            generator = owner->AddComponent<BigNumGenerator>();
            for (int i = 0; i < depth; ++i) at = GameObject::Create("Level", at);
            at->AddComponent<Tolvar::UIObstacle>();
            at->AddComponent<UIProcessProgress>();
        }
        Frame();
        const auto* widget = at->GetComponent<Tolvar::UIObstacle>();
        const auto* progress = at->GetComponent<UIProcessProgress>();
        EXPECT_EQ(static_cast<bool>(widget->MyObstacle), bFound) << depth;
        // The link goes both ways: the widget knows its obstacle and the obstacle's UI points back
        // at the widget. Neither may be set when the search fails.
        EXPECT_EQ(owner->GetComponent<Tolvar::Obstacle>()->UI.Get() == widget, bFound) << depth;
        EXPECT_EQ(progress->WatchMe.Get() == generator, bFound) << depth;
        const int missing = bFound ? 0 : 1;
        EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to find Obstacle component!"), missing) << depth;
        EXPECT_GE(log->Count(engine::LogLevel::Error, "Unable to find BigNUmGenerator component!"), missing) << depth;
        // Each case removes its tree at once, so no widget from it can log into the next case's
        // count, which Clear has reset.
        engine::DestroyImmediate(owner);
    }
}


}  // namespace
