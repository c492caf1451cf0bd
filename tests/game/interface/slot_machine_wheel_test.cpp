// One slot-machine reel behind its mask: how far a spin travels, where it stops, that the
// strip never leaves the window empty however long a frame is, and that every spin reports its
// end, also when it cannot move or its icon is not on the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/random.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "game/interface/slot_machine_reward_view.h"
#include "game/interface/slot_machine_wheel_view.h"
#include "game/progression/slot_machine.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using Tolvar::SlotMachineRewardView;
using Tolvar::SlotMachineWheelView;

// The height of one cell and so the length of one step. The travels below rest on 196: six turns
// of eight cells make 6 * 8 * 196 = 9408.
constexpr float Cell = SlotMachineWheelView::REW_SIZE;
// Taller than one cell: a centred cell reaches from -98 to 98 while the window runs from -150 to
// 150, so its neighbours must fill the rest.
constexpr float Window = 300;

// The smallest cell the reel can use. One image serves as both icon and mask area, and its cull
// event is what the last test counts listeners on.
void BuildCell(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->sizeDelta = {136, Cell};
    auto* view = root.AddComponent<SlotMachineRewardView>();
    view->RT = rect;
    view->MaskAreaImage = root.AddComponent<engine::Image>();
    view->IconImage = view->MaskAreaImage;
}

// Drives a reel of eight icons inside a masked window and measures it from outside, by the
// positions of its cells. Spin starts the motion, game time carries it, and the callback given to
// Preload counts the ends in completions. Tests set that count back to 0 before a spin they want
// to count alone.
class WheelTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes the random choices the same on each run.
        engine::Random::InitState(7);
        config.SlotIcons = {"A", "B", "C", "D", "E", "F", "G", "H"};
        machine = std::make_unique<Tolvar::SlotMachine>(&config);
        auto* canvas = testsupport::MakeCanvas();
        auto* window = testsupport::MakeRect(&canvas->gameObject(), "window", {0.5f, 0.5f}, {136, Window});
        window->gameObject().AddComponent<engine::RectMask2D>();
        auto* reel = testsupport::MakeRect(&window->gameObject(), "reel", {0.5f, 0.5f}, {136, Cell});
        wheel = reel->gameObject().AddComponent<SlotMachineWheelView>();
        // The prefab must be set before Preload, and the icons in config before the machine is
        // made from it.
        wheel->SlotMachineRewardViewPrefab = engine::Prefab("cell", BuildCell);
        wheel->Preload(0, machine.get(), [this] { ++completions; });
        Frame();  // the reel subscribes its cells and lays itself out
    }
    float ReelY() const { return wheel->RT->anchoredPosition.y; }
    // The height of a cell's centre over the middle of the window: the reel's offset plus the
    // cell's place on the reel.
    float At(const SlotMachineRewardView& cell) const { return ReelY() + cell.RT->anchoredPosition.y; }
    // The strip index of the cell in the middle of the window, or -1 when none is.
    int Centred() const {
        const auto& cells = wheel->Cells();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (std::fabs(At(*cells[i])) < 0.01f) return static_cast<int>(i);
        return -1;
    }
    // Whether the cells together cover the whole window.
    bool WindowCovered() const {
        std::vector<std::pair<float, float>> spans;
        // The cells are taken as spans from lower to upper edge and sorted, then walked from the
        // window's bottom up. A span that starts above the height reached so far leaves a gap and
        // ends the walk. Cells centred at -196, 0 and 196 reach 294 and cover the window; the
        // middle one alone starts at -98, above -150, and does not.
        for (const auto& cell : wheel->Cells()) spans.emplace_back(At(*cell) - Cell / 2, At(*cell) + Cell / 2);
        std::sort(spans.begin(), spans.end());
        float reached = -Window / 2;
        for (const auto& [lo, hi] : spans) {
            if (lo > reached + 0.01f) break;
            reached = std::max(reached, hi);
        }
        return reached >= Window / 2 - 0.01f;
    }
    void Spin(const std::string& icon, float delay = 0) { wheel->StartCoroutine(wheel->ShowReward(icon, delay)); }

    // Declared ahead of machine, which was given its address, and so destroyed after it.
    Tolvar::SlotMachineConfigSO config;
    std::unique_ptr<Tolvar::SlotMachine> machine;
    SlotMachineWheelView* wheel = nullptr;
    int completions = 0;
};

TEST_F(WheelTest, ASpinTravelsWholeStripsAndThenTheStepsToItsIconAndStopsOnIt) {
    struct Case {
        int from, to;
        float travel;
    };
    // Travel is six whole strips plus the forward steps, (to - from) modulo 8. From 2 to 5 is 3
    // steps, (48 + 3) * 196 = 9996; from 2 to 1 is 7 steps, not one back, (48 + 7) * 196 = 10780.
    const Case cases[] = {{2, 5, 9996}, {2, 2, 9408}, {2, 1, 10780}, {7, 0, 9604}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        EXPECT_EQ(SlotMachineWheelView::SpinTravel(8, c.from, c.to, 6), c.travel);
        wheel->ShowRewardImmediately(c.from);
        ASSERT_EQ(Centred(), c.from);
        completions = 0;
        Spin(config.SlotIcons[static_cast<std::size_t>(c.to)]);
        EXPECT_EQ(wheel->CurrentIndex, c.to) << "known at once, before the reel stops";
        Advance(1.5);
        EXPECT_EQ(completions, 0) << "1.8 s and more";
        Advance(1.5);
        EXPECT_EQ(completions, 1);
        // The reel moves down by exactly the travel. Placing it at the start of each case also
        // took its offset back to 0, or the travels would add up.
        EXPECT_EQ(ReelY(), -c.travel);
        EXPECT_EQ(Centred(), c.to);
        EXPECT_FALSE(wheel->bSpinning);
    }
}

TEST_F(WheelTest, TheStripNeverLeavesTheWindowEmptyAtShortOrLongFrames) {
    // At 10 frames a second the reel can pass several cells within a frame, which is where a gap
    // would show.
    for (const int fps : {60, 10}) {
        SCOPED_TRACE(fps);
        for (int spin = 0; spin < 4; ++spin) {
            wheel->ShowRewardImmediately(-1);
            completions = 0;
            const std::size_t icon = static_cast<std::size_t>(engine::Random::Range(0, 8));
            Spin(config.SlotIcons[icon], 0.16f * static_cast<float>(spin % 3));
            int frames = 0;
            bool bAlwaysCovered = true;
            // The limit of five seconds of game time ends the loop even if the reel never reports.
            while (completions == 0 && frames++ < fps * 5) {
                Frame(1.f / static_cast<float>(fps));
                bAlwaysCovered = bAlwaysCovered && WindowCovered();
            }
            EXPECT_EQ(completions, 1);
            EXPECT_TRUE(bAlwaysCovered) << "spin " << spin;
            EXPECT_EQ(Centred(), static_cast<int>(icon));
        }
    }
}

TEST_F(WheelTest, AReelThatCannotTurnOrCannotFindItsIconStillStopsOnACellAndReports) {
    wheel->ShowRewardImmediately(3);
    Spin("Z");
    // The unknown icon is logged once, yet the spin goes on and reports, so whoever waits for the
    // reel is not left hanging.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Wrong Icon ID Z"), 1);
    Advance(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Centred(), 3) << "it stops where it was";

    wheel->SPIN_TIME = 0;
    completions = 0;
    Spin("F", 0.32f);
    // With no spin time the delay of 0.32 s is skipped too, and the reel is laid out on F, index
    // 5, with no travel.
    EXPECT_EQ(completions, 1) << "no motion: it reports at once";
    EXPECT_EQ(Centred(), 5);
    EXPECT_EQ(ReelY(), 0);
}

TEST_F(WheelTest, ReEnablingAfterASpinLaysTheReelOutAfreshAndKeepsOneWatchPerCell) {
    wheel->ShowRewardImmediately(1);
    Spin("C");
    Advance(3);
    ASSERT_EQ(completions, 1);
    wheel->gameObject().SetActive(false);
    wheel->gameObject().SetActive(true);
    wheel->gameObject().SetActive(false);
    wheel->gameObject().SetActive(true);
    Frame();
    // The spin from B to C left the reel 49 steps down; enabling it again starts from 0 with some
    // cell centred.
    EXPECT_EQ(ReelY(), 0);
    EXPECT_GE(Centred(), 0);
    // Disabling must undo the subscription made on enabling. Otherwise the two rounds above would
    // leave three listeners on each cell.
    for (const auto& cell : wheel->Cells()) EXPECT_EQ(cell->MaskAreaImage->onCullStateChanged.Count(), 1u);
}

}  // namespace
