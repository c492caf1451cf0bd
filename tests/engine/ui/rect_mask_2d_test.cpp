/*
 * Checks when graphics under a rectangular mask are culled and how often listeners hear of it. The
 * fixture centres a 100 x 100 window on the canvas with an equally large strip inside; tests hang
 * cells on the strip and slide it. A layout change only turns into reports when a frame runs, so
 * the tests move something, run a frame, then compare the list of strings the listeners wrote.
 */
#include "engine/ui/rect_mask_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::Vector2;

class RectMasks : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* canvas = testsupport::MakeCanvas();
        window = testsupport::MakeRect(&canvas->gameObject(), "window", {0.5f, 0.5f}, {100, 100});
        mask = window->gameObject().AddComponent<engine::RectMask2D>();
        strip = testsupport::MakeRect(&window->gameObject(), "strip", {0.5f, 0.5f}, {100, 100});
    }
    // A 100 x 100 cell on the strip at that height, its cull reports written down.
    engine::Image* Cell(const std::string& name, float y, std::vector<std::string>* reports = nullptr) {
        auto* rect = testsupport::MakeRect(&strip->gameObject(), name, {0.5f, 0.5f}, {100, 100});
        rect->anchoredPosition = {0, y};
        auto* image = rect->gameObject().AddComponent<engine::Image>();
        // Without a list no listener is attached, so the cell can still be culled but leaves no
        // trace in the reports. The callback copies the name, since it runs long after this call,
        // and keeps only a pointer to the list.
        if (reports)
            image->onCullStateChanged.Add([reports, name](bool bCulled) {
                reports->push_back(name + (bCulled ? " out" : " in"));
            });
        return image;
    }

    engine::RectTransform* window = nullptr;
    engine::RectMask2D* mask = nullptr;
    engine::RectTransform* strip = nullptr;
};

TEST_F(RectMasks, AWatchedGraphicHearsOnceWhenItLeavesTheWindowAndOnceWhenItComesBack) {
    std::vector<std::string> reports;
    engine::Image* inside = Cell("inside", 0, &reports);
    engine::Image* above = Cell("above", 100, &reports);  // touching the top edge: outside
    Cell("unwatched", 300);
    Frame();
    EXPECT_EQ(reports, (std::vector<std::string>{"above out"}));
    EXPECT_FALSE(inside->culled());
    EXPECT_TRUE(above->culled());

    reports.clear();
    Frame();
    EXPECT_TRUE(reports.empty()) << "a steady frame reports nothing";

    // The window spans y 430 to 530 on the 540 x 960 screen. Lowered by 60, "inside" spans 370 to
    // 470 and "above" 470 to 570, so only "above" changes state and only it reports.
    strip->anchoredPosition = {0, -60};  // both now overlap the window
    Frame();
    EXPECT_EQ(reports, (std::vector<std::string>{"above in"}));
    reports.clear();
    // "inside" now spans 280 to 380, below the window, while "above" spans 380 to 480 and stays in
    // without a report.
    strip->anchoredPosition = {0, -150};
    Frame();
    EXPECT_EQ(reports, (std::vector<std::string>{"inside out"}));
}

TEST_F(RectMasks, CullingFollowsTheFramesMotionBeforeTheFrameIsDrawn) {
    std::vector<std::string> reports;
    Cell("cell", 0, &reports);
    engine::DOAnchorPosY(*strip, -500, 0.1f);  // gone within the next frames' tweens
    Advance(0.2);
    EXPECT_EQ(reports, (std::vector<std::string>{"cell out"}));
}

TEST_F(RectMasks, InactiveBranchesDisabledMasksAndNestedMasksAreLeftAlone) {
    std::vector<std::string> reports;
    engine::Image* hidden = Cell("hidden", 500, &reports);
    hidden->gameObject().SetActive(false);
    Frame();
    EXPECT_TRUE(reports.empty()) << "an inactive graphic is not judged";

    hidden->gameObject().SetActive(true);
    mask->SetEnabled(false);
    Frame();
    EXPECT_TRUE(reports.empty()) << "a disabled mask culls nothing";

    // A nested mask wider than its parent's window still only lets the parent's window through.
    mask->SetEnabled(true);
    // Centred on y 480, the inner mask spans -20 to 980, so "deep" at 730 to 830 lies within it
    // and is still out, because the window ends at 530. The cell "hidden" was out of view all
    // along, but is reported only now that it is active and the mask enabled.
    auto* inner = testsupport::MakeRect(&strip->gameObject(), "inner", {0.5f, 0.5f}, {100, 1000});
    inner->gameObject().AddComponent<engine::RectMask2D>();
    auto* deep = testsupport::MakeRect(&inner->gameObject(), "deep", {0.5f, 0.5f}, {100, 100});
    deep->anchoredPosition = {0, 300};
    auto* deepImage = deep->gameObject().AddComponent<engine::Image>();
    deepImage->onCullStateChanged.Add([&reports](bool bCulled) { reports.push_back(bCulled ? "deep out" : "deep in"); });
    Frame();
    EXPECT_EQ(reports, (std::vector<std::string>{"hidden out", "deep out"}));
}

}  // namespace
