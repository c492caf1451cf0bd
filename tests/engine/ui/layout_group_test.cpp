/*
 * Checks where the layout groups place their children, down to the hundredth of a pixel. Each test
 * makes a panel at the screen's origin, gives it a group and children of known sizes, runs the
 * layout and reads the children's screen rectangles. The layout is run in three ways: directly on
 * the group, through a full rebuild, or by a frame, which is how the dirty check is tested. Screen
 * y grows upwards, so the first row of a list has the highest y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::RectTransform;
using engine::ScreenRect;
using engine::Vector2;
using testsupport::MakeRect;

void ExpectRect(const ScreenRect& got, const ScreenRect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << label;
    EXPECT_NEAR(got.y, want.y, 0.01f) << label;
    EXPECT_NEAR(got.w, want.w, 0.01f) << label;
    EXPECT_NEAR(got.h, want.h, 0.01f) << label;
}

// A panel whose screen rectangle is (0, 0, w, h), with children of the given sizes.
class LayoutGroups : public testsupport::EngineTest {
protected:
    // Anchors, pivot and position are all zero, which puts the panel's lower left corner at the
    // screen's origin, so expected values can be worked out from the panel's size alone.
    RectTransform* Panel(Vector2 size) {
        auto* canvas = testsupport::MakeCanvas();
        return MakeRect(&canvas->gameObject(), "panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
    }
    // The order of the sizes is the order of the siblings, which the groups follow when placing
    // them.
    std::vector<RectTransform*> Children(RectTransform* panel, const std::vector<Vector2>& sizes) {
        std::vector<RectTransform*> out;
        for (const Vector2 s : sizes)
            out.push_back(MakeRect(&panel->gameObject(), "child" + std::to_string(out.size()), {0.5f, 0.5f}, s));
        return out;
    }
};

TEST_F(LayoutGroups, VerticalListStacksRowsFromTheTopAndFillsTheWidth) {
    auto* panel = Panel({300, 600});
    auto* group = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {10, 10, 20, 0};
    group->spacing = 5;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    const auto rows = Children(panel, {{50, 50}, {80, 60}, {10, 70}});
    engine::UI::Layout::Rebuild();
    // Rows go down from the top: 600 - 20 padding - 50 = 530, then 530 - 5 - 60 = 465 and 465 - 5
    // - 70 = 390. The width is 300 less 10 on either side, whatever the row's own width; heights
    // are kept.
    ExpectRect(rows[0]->GetScreenRect(), {10, 530, 280, 50}, "row 0");
    ExpectRect(rows[1]->GetScreenRect(), {10, 465, 280, 60}, "row 1");
    ExpectRect(rows[2]->GetScreenRect(), {10, 390, 280, 70}, "row 2");
}

TEST_F(LayoutGroups, HorizontalRowsAlignOrSpreadTheirChildren) {
    struct Case {
        const char* label;
        engine::TextAnchor alignment;
        bool expandWidth;
        float x0, x1, x2, y;
    };
    // Three children and two gaps take 320 of 500, leaving 180: centring starts at 90, right
    // alignment at 180. When spread, each slot gains 60 and is 160 wide, so starts are 170 apart.
    // Vertically 60 is free, giving a y of 60 at the top, 30 in the middle and 0 at the bottom.
    const Case cases[] = {
        {"centred", engine::TextAnchor::MiddleCenter, false, 90, 200, 310, 30},
        {"left, top", engine::TextAnchor::UpperLeft, false, 0, 110, 220, 60},
        {"right, bottom", engine::TextAnchor::LowerRight, false, 180, 290, 400, 0},
        {"spread over equal slots", engine::TextAnchor::UpperLeft, true, 0, 170, 340, 60},
    };
    for (const Case& c : cases) {
        auto* panel = Panel({500, 100});
        auto* group = panel->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        group->spacing = 10;
        group->childAlignment = c.alignment;
        group->childForceExpandWidth = c.expandWidth;
        group->childForceExpandHeight = false;
        const auto kids = Children(panel, {{100, 40}, {100, 40}, {100, 40}});
        group->ApplyLayout();
        EXPECT_NEAR(kids[0]->GetScreenRect().x, c.x0, 0.01f) << c.label;
        EXPECT_NEAR(kids[1]->GetScreenRect().x, c.x1, 0.01f) << c.label;
        EXPECT_NEAR(kids[2]->GetScreenRect().x, c.x2, 0.01f) << c.label;
        EXPECT_NEAR(kids[2]->GetScreenRect().y, c.y, 0.01f) << c.label;
        // Removes this case's whole canvas at once, so the next case starts without it.
        engine::DestroyImmediate(&panel->rootCanvas()->gameObject());
    }
}

TEST_F(LayoutGroups, GridFillsRowsFromItsStartCorner) {
    struct Case {
        const char* label;
        engine::GridLayoutGroup::Corner corner;
        engine::TextAnchor alignment;
        ScreenRect first, last;
    };
    using Corner = engine::GridLayoutGroup::Corner;
    // Five cells in three columns put the last one in the second column of the second row. From
    // the upper left that is x = 110 and y = 300 - 100 - 10 - 100 = 90. Centring shifts the block
    // by (400 - 320) / 2 = 40. The start corner changes the filling order inside the block, not
    // where the block sits: from the lower left the first cell is at 90, not at 0.
    const Case cases[] = {
        {"upper left", Corner::UpperLeft, engine::TextAnchor::UpperLeft, {0, 200, 100, 100}, {110, 90, 100, 100}},
        {"block centred", Corner::UpperLeft, engine::TextAnchor::UpperCenter, {40, 200, 100, 100}, {150, 90, 100, 100}},
        {"from the upper right", Corner::UpperRight, engine::TextAnchor::UpperLeft, {220, 200, 100, 100}, {110, 90, 100, 100}},
        {"from the lower left", Corner::LowerLeft, engine::TextAnchor::UpperLeft, {0, 90, 100, 100}, {110, 200, 100, 100}},
    };
    for (const Case& c : cases) {
        auto* panel = Panel({400, 300});
        auto* grid = panel->gameObject().AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->startCorner = c.corner;
        grid->childAlignment = c.alignment;
        const auto cells = Children(panel, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
        engine::UI::Layout::Rebuild();
        ExpectRect(cells.front()->GetScreenRect(), c.first, std::string(c.label) + " first");
        ExpectRect(cells.back()->GetScreenRect(), c.last, std::string(c.label) + " last");
        // Three columns with two gaps by two rows with one gap: 320 by 210.
        EXPECT_EQ(grid->PreferredSize(), (Vector2{320, 210})) << c.label;
        engine::DestroyImmediate(&panel->rootCanvas()->gameObject());
    }
}

TEST_F(LayoutGroups, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    auto* panel = Panel({350, 300});
    auto* grid = panel->gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    const auto cells = Children(panel, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    engine::UI::Layout::Rebuild();
    // No constraint or spacing is set: three cells of 100 fit in 350, and a fourth would need 400.
    ExpectRect(cells[2]->GetScreenRect(), {200, 250, 100, 50}, "third of a row of three");
    ExpectRect(cells[3]->GetScreenRect(), {0, 200, 100, 50}, "fourth wraps");
}

TEST_F(LayoutGroups, TheFramePassReappliesOnlyWhenTheLayoutIsDirty) {
    auto* panel = Panel({300, 600});
    auto* group = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    auto rows = Children(panel, {{100, 50}, {100, 50}});
    Frame();
    EXPECT_NEAR(rows[1]->GetScreenRect().y, 500, 0.01f);

    rows[1]->anchoredPosition.x += 30;  // a tween nudging a row is left alone
    Frame();
    EXPECT_NEAR(rows[1]->GetScreenRect().x, 30, 0.01f);

    // Adding a child is what makes the layout dirty; the nudge above did not.
    rows.push_back(MakeRect(&panel->gameObject(), "late row", {0.5f, 0.5f}, {100, 50}));
    Frame();
    EXPECT_NEAR(rows[1]->GetScreenRect().x, 0, 0.01f);  // dirty again: everything is placed anew
    EXPECT_NEAR(rows[2]->GetScreenRect().y, 450, 0.01f);

    rows[0]->gameObject().SetActive(false);  // inactive children take no room
    Frame();
    EXPECT_NEAR(rows[1]->GetScreenRect().y, 550, 0.01f);
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsTheContentWithItsRows) {
    auto* panel = Panel({300, 600});
    auto* group = panel->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group->padding = {0, 0, 20, 10};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    auto* fitter = panel->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    Children(panel, {{100, 50}, {100, 50}, {100, 50}});
    engine::UI::Layout::Rebuild();
    // Top padding, three rows, two gaps of 5 and bottom padding: 190 in all. A fourth row adds its
    // 50 and one more gap, for 245.
    EXPECT_NEAR(panel->rect().height, 20 + 150 + 10 + 10, 0.01f);
    MakeRect(&panel->gameObject(), "more", {0.5f, 0.5f}, {100, 50});
    engine::UI::Layout::Rebuild();
    EXPECT_NEAR(panel->rect().height, 20 + 200 + 15 + 10, 0.01f);
    EXPECT_NEAR(panel->rect().width, 300, 0.01f);  // the other axis is left alone
}

}  // namespace
