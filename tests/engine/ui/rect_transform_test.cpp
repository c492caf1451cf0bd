/*
 * Checks where rectangles land on the screen, given their anchors, pivot, position and size, under
 * overlay, camera and world-space canvases. Tests set the screen size, build a small hierarchy and
 * compare screen rectangles in pixels, with y growing upwards from the bottom edge. Layout is
 * rebuilt explicitly where a test goes on to read or write a world position, or has resized the
 * screen under an existing canvas. Unless a test says otherwise the screen is 540 x 960, where a
 * canvas unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::RectTransform;
using engine::ScreenRect;
using engine::Vector2;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

// Compares within a hundredth of a pixel, because scales such as 4/3 leave rounding in the floats.
// The label tells which rectangle failed when many are checked in one loop.
void ExpectRect(const ScreenRect& got, const ScreenRect& want, const char* label) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << label;
    EXPECT_NEAR(got.y, want.y, 0.01f) << label;
    EXPECT_NEAR(got.w, want.w, 0.01f) << label;
    EXPECT_NEAR(got.h, want.h, 0.01f) << label;
}

class RectLayout : public testsupport::EngineTest {};

struct LayoutCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect at540;  // screen pixels at 540 x 960, where a canvas unit is a pixel
};

// The pivot point sits at the anchor plus the position, and the size is added to the span between
// the anchors. Top-right corner: the pivot is at (540 - 10, 960 - 20) = (530, 940), and taking off
// 100 x 50 gives (430, 890). Stretched with margins: the span is 540 x 960, so a size of (-20,
// -40) leaves 520 x 920.
const LayoutCase layoutCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {430, 890, 100, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 520, 920}},
    {"bar across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 860, 540, 100}},
    {"raised bottom button", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {120, 120}, {210, 30, 120, 120}},
    {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {270, 430, 100, 50}},
};

TEST_F(RectLayout, AnchorsPivotAndSizePlaceTheRectangleAndScaleWithTheHeight) {
    struct Screen {
        int w, h;
        float scale;
    };
    // The scale is the screen height over 960, so 1280 gives 4/3 and 640 gives 2/3. The three
    // sizes share one aspect ratio, which is why a single factor can scale x and width as well.
    for (const Screen screen : {Screen{540, 960, 1.f}, Screen{720, 1280, 4.f / 3.f}, Screen{360, 640, 2.f / 3.f}}) {
        engine::Screen::SetSize(screen.w, screen.h);
        auto* canvas = MakeCanvas();
        for (const LayoutCase& c : layoutCases) {
            auto* rt = MakeRect(&canvas->gameObject(), c.label, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            const ScreenRect want{c.at540.x * screen.scale, c.at540.y * screen.scale, c.at540.w * screen.scale,
                                  c.at540.h * screen.scale};
            ExpectRect(rt->GetScreenRect(), want, c.label);
        }
        // The canvas goes before the next size is set, so that each pass lays out a canvas created
        // at its own screen size.
        engine::DestroyImmediate(&canvas->gameObject());
    }
}

TEST_F(RectLayout, AWiderWindowKeepsTheHeightAndWidensTheCanvas) {
    // The height is still 960, so the scale stays 1 and the extra width becomes canvas units. The
    // bar stretches to 1280, and the button, centred at 640 and 120 wide, starts at 580.
    engine::Screen::SetSize(1280, 960);
    auto* canvas = MakeCanvas();
    auto* bar = MakeRect(&canvas->gameObject(), "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    auto* button = MakeRect(&canvas->gameObject(), "button", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {120, 120});
    ExpectRect(bar->GetScreenRect(), {0, 860, 1280, 100}, "bar");
    ExpectRect(button->GetScreenRect(), {580, 30, 120, 120}, "button");
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.f);
}

TEST_F(RectLayout, NestedRectanglesFollowTheirParentsAndAResizeKeepsAnchoredPositions) {
    auto* canvas = MakeCanvas();
    // Stretched with a size of (-40, -200), the panel covers x 20 to 520 and y 100 to 860. The
    // icon hangs from its top-left corner (20, 860), so its own top-left is (30, 850) and its
    // bottom 800.
    auto* panel = MakeRect(&canvas->gameObject(), "panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -200});
    auto* icon = MakeRect(&panel->gameObject(), "icon", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50});
    ExpectRect(icon->GetScreenRect(), {30, 800, 50, 50}, "icon in panel");

    engine::Screen::SetSize(720, 1280);
    // The anchored position is in canvas units and must survive the resize; only the pixels grow,
    // by 4/3: 30 becomes 40 and 50 becomes 66.67.
    engine::UI::Layout::Rebuild();
    EXPECT_EQ(icon->anchoredPosition, (Vector2{10, -10}));
    ExpectRect(icon->GetScreenRect(), {40, 1066.6667f, 66.6667f, 66.6667f}, "icon after resize");
}

TEST_F(RectLayout, OffsetsAndEdgeInsetsAreTheSameRectangleSeenTwoWays) {
    auto* canvas = MakeCanvas();
    auto* rt = MakeRect(&canvas->gameObject(), "r", {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    // Offsets are the distances of the lower-left and upper-right corners from their anchors, so
    // setting one must leave the other alone. The off-centre pivot makes sure the position is
    // corrected for it. Here x runs from 10 to 510 and y from 20 to 920.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rt->offsetMax(), (Vector2{-30, -40}));
    ExpectRect(rt->GetScreenRect(), {10, 20, 500, 900}, "offsets");

    // An inset fixes one axis only, so the second call must keep what the first one set. From the
    // top: 960 - 100 - 60 = 800. From the right: 540 - 5 - 80 = 455.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 60);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 5, 80);
    ExpectRect(rt->GetScreenRect(), {455, 800, 80, 60}, "insets");
}

TEST_F(RectLayout, AMoveThroughTheTransformBecomesTheAnchoredPosition) {
    auto* canvas = MakeCanvas();
    auto* rt = MakeRect(&canvas->gameObject(), "r", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {20, 20});
    engine::UI::Layout::Rebuild();
    EXPECT_FLOAT_EQ(rt->position().x, 100.f);  // overlay world space is the screen

    // Position can be written through the transform or through the anchors, and the latest write
    // has to win. With the anchor at the screen's origin both carry the same numbers, and the
    // rebuild brings the transform's move back into the anchored position.
    rt->SetPosition({300, 400, 0});  // as a tween of the world position does
    engine::UI::Layout::Rebuild();
    EXPECT_NEAR(rt->anchoredPosition.x, 300.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 400.f, 1e-3f);

    rt->anchoredPosition = {50, 60};  // and an anchored tween
    ExpectRect(rt->GetScreenRect(), {40, 50, 20, 20}, "anchored again");
}

TEST_F(RectLayout, HitTestingFollowsTheDrawnQuad) {
    auto* canvas = MakeCanvas();
    auto* rt = MakeRect(&canvas->gameObject(), "r", {0.5f, 0.5f}, {100, 100});
    // The quad covers x 220 to 320 and y 430 to 530, so the corner point lies 2 pixels inside and
    // the outside point 5 pixels beyond the right edge.
    const Vector2 centre{270, 480}, corner{318, 528}, outside{325, 480};
    EXPECT_TRUE(rt->ContainsScreenPoint(centre));
    EXPECT_TRUE(rt->ContainsScreenPoint(corner));
    EXPECT_FALSE(rt->ContainsScreenPoint(outside));

    rt->localScale = {1, 1, 0};  // a show tween scales to (x, y, 0): still hit
    EXPECT_TRUE(rt->ContainsScreenPoint(centre));
    rt->localScale = {0, 1, 1};  // shrunk away: nothing to hit
    EXPECT_FALSE(rt->ContainsScreenPoint(centre));

    rt->localScale = {1, 1, 1};
    // Turned by 45 degrees, the quad holds points whose horizontal and vertical distances from the
    // centre add up to about 70.7 at most. The corner point has 48 + 48 = 96; the point straight
    // above has 65.
    rt->SetLocalEulerAngles({0, 0, 45});
    EXPECT_FALSE(rt->ContainsScreenPoint(corner));  // the corner turned away
    EXPECT_TRUE(rt->ContainsScreenPoint({270, 545}));  // the diamond's top reaches 70 px up
}

TEST_F(RectLayout, WorldSpaceCanvasesAreSeenThroughTheMainCamera) {
    testsupport::MakeMainCamera({0, 0}, 5);  // 96 pixels per world unit at 540 x 960
    auto* go = engine::GameObject::Create("widget");
    auto* rt = go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    rt->sizeDelta = {100, 100};
    // A scale of 0.01 makes 100 canvas units one world unit, or 96 pixels. The centre (1, 2) shows
    // at (270 + 96, 480 + 192) = (366, 672), so the lower-left is (318, 624).
    rt->localScale = {0.01f, 0.01f, 0.01f};
    rt->localPosition = {1, 2, 0};
    ExpectRect(rt->GetScreenRect(), {318, 624, 96, 96}, "world widget");
    // Half a world unit wide, 48 pixels, with its top-right corner on the widget's at (414, 720).
    auto* child = MakeRect(go, "badge", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    ExpectRect(child->GetScreenRect(), {366, 672, 48, 48}, "badge in its corner");
}

TEST_F(RectLayout, CameraCanvasesCoverTheScreenAndShareTheBoardsWorldPositions) {
    // The camera is off the origin on purpose: the bar must still fill the screen's top, while
    // world positions shift with the camera.
    auto* cam = testsupport::MakeMainCamera({3, 7}, 5);
    auto* canvas = MakeCanvas("HUD");
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    auto* bar = MakeRect(&canvas->gameObject(), "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    ExpectRect(bar->GetScreenRect(), {0, 860, 540, 100}, "bar on a camera canvas");

    // An icon put at a board position shows where that board point is on the screen.
    auto* icon = MakeRect(&canvas->gameObject(), "icon", {0.5f, 0.5f}, {10, 10});
    engine::UI::Layout::Rebuild();
    icon->SetPosition({4, 6, 0});
    // The point is one unit right of the camera and one below it, so it should show near (366,
    // 384). The camera supplies the expected value, which ties the canvas to the same projection
    // as the board.
    const Vector2 want = cam->WorldToScreenPoint({4, 6, 0}).xy();
    const Vector2 got = icon->GetScreenRect().center();
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
}

}  // namespace
