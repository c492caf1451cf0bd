// The layout pass redoes only what changed, and the renderer draws from what it keeps: each
// kind of change must still reach the picture, and a frame where nothing changed lays out
// nothing. What is drawn is read from the canvas's draw log and set against what the
// rectangle works out afresh from its fields.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/canvas2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::Color;
using engine::DrawCall;
using engine::RectTransform;
using engine::ScreenRect;
using engine::Vector2;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

class LayoutOnChange : public testsupport::EngineTest {
protected:
    // Screen and picture share one size, so layout and drawing work in the same pixels. The
    // assertion is fatal: without a picture the test body does not run.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(540, 960);
        picture = engine::Canvas2D::CreateOffscreen(540, 960);
        ASSERT_TRUE(picture);
    }

    // A plain rectangle of its own colour, so its draw can be told from the others.
    engine::Image* Painted(RectTransform* rt, float red) {
        auto* image = rt->gameObject().AddComponent<engine::Image>();
        // Only red differs between images. Find looks a draw up by this colour, so two images in
        // one test must not share a value.
        image->color = {red, 0.5f, 0.5f, 1};
        return image;
    }

    // One frame, then one picture; what it asked to draw.
    std::vector<DrawCall> FrameAndDraw() {
        // The frame comes first because it runs the layout pass; the picture then shows its
        // result.
        Frame();
        std::vector<DrawCall> calls;
        picture->RecordInto(&calls);
        engine::SceneRenderer::Draw(*picture);
        // The canvas was given a pointer to a local vector, so recording must stop before the
        // vector is handed back.
        picture->RecordInto(nullptr);
        return calls;
    }

    // Returns a pointer into the given calls, or null when the image was not drawn. It holds only
    // as long as that vector, so a temporary one must be used within the same expression. Since
    // calls are stored in drawing order, two results from one vector can be compared to see which
    // was drawn first.
    static const DrawCall* Find(const std::vector<DrawCall>& calls, const engine::Image* image) {
        for (const DrawCall& c : calls)
            if (c.kind == DrawCall::Kind::Sprite && c.sprite.tint == image->color) return &c;
        return nullptr;
    }

    // The drawn rectangle is where the rectangle's own fields put it right now.
    static void ExpectDrawnWhereItIs(const std::vector<DrawCall>& calls, const engine::Image* image, const std::string& label) {
        const DrawCall* call = Find(calls, image);
        // Ends this helper, not the calling test, when nothing was drawn.
        ASSERT_NE(call, nullptr) << label;
        const ScreenRect want = image->rectTransform()->GetScreenRect();
        EXPECT_NEAR(call->rect.x, want.x, 0.01f) << label;
        EXPECT_NEAR(call->rect.y, want.y, 0.01f) << label;
        EXPECT_NEAR(call->rect.width, want.w, 0.01f) << label;
        EXPECT_NEAR(call->rect.height, want.h, 0.01f) << label;
    }

    // Replaced by the resize test when the screen changes size.
    std::unique_ptr<engine::Canvas2D> picture;
};

TEST_F(LayoutOnChange, AFrameWhereNothingChangedLaysOutNothing) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect(&canvas->gameObject(), "panel", {0.5f, 0.5f}, {300, 300});
    for (int i = 0; i < 5; ++i) Painted(MakeRect(&panel->gameObject(), "cell", {0.2f * i, 0.5f}, {40, 40}), 0.1f * i);
    const auto first = FrameAndDraw();
    FrameAndDraw();
    // The counter keeps running, so it is compared with its own earlier value, not with zero. Two
    // frames have gone by to let the new rectangles settle.
    const std::uint64_t laid = engine::UI::Layout::LaidOutCount();
    const auto again = FrameAndDraw();
    EXPECT_EQ(engine::UI::Layout::LaidOutCount(), laid);
    // Fatal, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].rect.x, first[i].rect.x) << i;
}

TEST_F(LayoutOnChange, EveryWayOfMovingARectangleReachesThePicture) {
    struct Case {
        const char* label;
        std::function<void(RectTransform& panel, RectTransform& child)> change;
    };
    // Each change is written straight into fields or made through a setter, with no call to the
    // layout, except in the last case, which shows what a raw write needs.
    const Case cases[] = {
        {"anchored position", [](RectTransform&, RectTransform& c) { c.anchoredPosition = {30, -40}; }},
        {"anchored position, added to", [](RectTransform&, RectTransform& c) { c.anchoredPosition += Vector2{15, 5}; }},
        {"size", [](RectTransform&, RectTransform& c) { c.sizeDelta = {80, 20}; }},
        {"pivot", [](RectTransform&, RectTransform& c) { c.pivot = {0, 1}; }},
        {"anchors", [](RectTransform&, RectTransform& c) { c.anchorMin = c.anchorMax = {1, 0}; }},
        {"scale", [](RectTransform&, RectTransform& c) { c.localScale = {2, 0.5f, 1}; }},
        {"local position", [](RectTransform&, RectTransform& c) { c.localPosition = {-60, 70, 0}; }},
        {"set through an edge", [](RectTransform&, RectTransform& c) {
             c.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 33);
         }},
        {"the parent's size, with stretched anchors", [](RectTransform& p, RectTransform& c) {
             // With anchors on the parent's corners the child's size is the parent's plus
             // sizeDelta: 100 - 10 = 90 by 400 - 10 = 390. That makes it depend on the parent's
             // new size.
             c.anchorMin = {0, 0};
             c.anchorMax = {1, 1};
             c.sizeDelta = {-10, -10};
             p.sizeDelta = {100, 400};
         }},
        {"the parent's position", [](RectTransform& p, RectTransform&) { p.anchoredPosition = {-100, 200}; }},
        {"the parent's scale", [](RectTransform& p, RectTransform&) { p.localScale = {0.5f, 0.5f, 1}; }},
        {"the parent's rotation", [](RectTransform& p, RectTransform&) {
             // The child sits in the panel's centre, so half a turn leaves its rectangle where it
             // was. Only the drawn angle shows the change, which is why the comparison below looks
             // at it too.
             p.localRotation = engine::Quaternion::Euler(0, 0, 180);
         }},
        {"a field written through a reference, then told",
         [](RectTransform&, RectTransform& c) {
             // Raw gives the bare value, and writing through it does not announce a change.
             // PlacementChanged must follow, or the kept placement may still be used.
             c.anchoredPosition.Raw().x = 77;
             c.PlacementChanged();
         }},
    };
    for (const Case& c : cases) {
        // A fresh hierarchy for every case, since a change to the panel or child would otherwise
        // carry over into the next.
        auto* canvas = MakeCanvas();
        auto* panel = MakeRect(&canvas->gameObject(), "panel", {0.5f, 0.5f}, {300, 300});
        auto* child = MakeRect(&panel->gameObject(), "child", {0.5f, 0.5f}, {50, 50});
        auto* image = Painted(child, 0.3f);
        // Draws once before the change, so that the renderer already holds a placement that could
        // go stale.
        const auto before = FrameAndDraw();
        ExpectDrawnWhereItIs(before, image, std::string(c.label) + ", before");
        c.change(*panel, *child);
        const auto after = FrameAndDraw();
        ExpectDrawnWhereItIs(after, image, c.label);
        const DrawCall* was = Find(before, image);
        const DrawCall* is = Find(after, image);
        ASSERT_TRUE(was && is) << c.label;
        // Drawing the rectangle where its fields say would also succeed if the change had no
        // effect. This makes sure that position, size or angle did differ.
        EXPECT_FALSE(was->rect.x == is->rect.x && was->rect.y == is->rect.y && was->rect.width == is->rect.width &&
                     was->rect.height == is->rect.height && was->sprite.angle == is->sprite.angle)
            << c.label << " did not move";
        engine::DestroyImmediate(&canvas->gameObject());
    }
}

TEST_F(LayoutOnChange, ATweenedRectangleIsDrawnWhereTheTweenPutsIt) {
    auto* canvas = MakeCanvas();
    auto* child = MakeRect(&canvas->gameObject(), "child", {0.5f, 0.5f}, {50, 50});
    auto* image = Painted(child, 0.3f);
    FrameAndDraw();
    engine::DOAnchorPos(*child, {200, -50}, 0.5f);
    engine::DOSizeDelta(*child, {10, 90}, 0.5f);
    // Each pass moves the tweens on by a frame, so layout has to pick up values written between
    // one picture and the next.
    for (int i = 0; i < 5; ++i) ExpectDrawnWhereItIs(FrameAndDraw(), image, "mid-tween " + std::to_string(i));
    Advance(0.5);
    ExpectDrawnWhereItIs(FrameAndDraw(), image, "at the end");
    engine::DOAnchorPosX(*child, 0, 0.2f);  // one axis, written back whole
    Advance(0.3);
    ExpectDrawnWhereItIs(FrameAndDraw(), image, "after");
    EXPECT_NEAR(child->anchoredPosition.x, 0, 0.01f);
}

TEST_F(LayoutOnChange, ATextThatGrowsReLaysItsFitter) {
    auto* canvas = MakeCanvas();
    // Anchored and pivoted at the top left, so the list grows downwards. Its height starts at 0
    // and comes from the fitter.
    auto* list = MakeRect(&canvas->gameObject(), "list", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0});
    auto* group = list->gameObject().AddComponent<engine::VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->spacing = 10;
    auto* fitter = list->gameObject().AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* label = MakeRect(&list->gameObject(), "label", {0.5f, 0.5f}, {300, 40});
    label->gameObject().AddComponent<engine::Text>()->text = "one line";
    auto* below = Painted(MakeRect(&list->gameObject(), "below", {0.5f, 0.5f}, {300, 50}), 0.7f);
    // The list's size is worked out from its children, so its own image shows whether that result
    // reaches the picture within the same frame.
    auto* back = Painted(list, 0.9f);  // the list's own background
    const auto before = FrameAndDraw();
    // Label, gap and lower row: 100 in all. With the label at 80 it becomes 140.
    EXPECT_NEAR(list->rect().height, 40 + 10 + 50, 0.01f);
    ExpectDrawnWhereItIs(before, below, "below, before");

    // The label wraps onto a second line: the game makes it taller, and the list follows.
    label->gameObject().GetComponent<engine::Text>()->text = "one line\nand another";
    // This new size is what lengthens the list: the group does not control heights here, so it
    // stacks the label by the height it has.
    label->sizeDelta = {300, 80};
    const auto after = FrameAndDraw();
    EXPECT_NEAR(list->rect().height, 80 + 10 + 50, 0.01f);
    ExpectDrawnWhereItIs(after, below, "below, after");
    ExpectDrawnWhereItIs(after, back, "the list's background");
    EXPECT_NEAR(Find(after, back)->rect.height, 140, 0.01f);
}

TEST_F(LayoutOnChange, AReParentedPanelMovesWithItsNewParent) {
    auto* canvas = MakeCanvas();
    auto* left = MakeRect(&canvas->gameObject(), "left", {0, 0.5f}, {100, 100});
    auto* right = MakeRect(&canvas->gameObject(), "right", {1, 0.5f}, {100, 100});
    auto* panel = MakeRect(&left->gameObject(), "panel", {0.5f, 0.5f}, {40, 40});
    auto* image = Painted(panel, 0.2f);
    const auto before = FrameAndDraw();
    // The left parent is centred on the screen's left edge, at x = 0, and the panel of 40 is
    // centred on it, so it starts at -20.
    EXPECT_NEAR(Find(before, image)->rect.x, -20, 0.01f);
    // With false the panel keeps its local placement and not its place on screen, so it jumps to
    // the middle of the new parent, at x = 540.
    panel->SetParent(&right->transform(), false);
    const auto after = FrameAndDraw();
    ExpectDrawnWhereItIs(after, image, "after the move");
    EXPECT_NEAR(Find(after, image)->rect.x, 540 - 20, 0.01f);
    // Moving the old parent no longer moves it; moving the new one does.
    left->anchoredPosition = {50, 0};
    EXPECT_NEAR(Find(FrameAndDraw(), image)->rect.x, 540 - 20, 0.01f);
    right->anchoredPosition = {-50, 0};
    // The new parent's centre is now at 490, and half the panel's width comes off that: 470.
    EXPECT_NEAR(Find(FrameAndDraw(), image)->rect.x, 540 - 70, 0.01f);
}

TEST_F(LayoutOnChange, AScreenResizeReLaysEverything) {
    auto* canvas = MakeCanvas();
    std::vector<engine::Image*> images;
    // Stretched across the full width with a fixed height, so a resize affects its two sides
    // differently.
    auto* bar = MakeRect(&canvas->gameObject(), "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    images.push_back(Painted(bar, 0.1f));
    images.push_back(Painted(MakeRect(&bar->gameObject(), "button", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 80}), 0.2f));
    images.push_back(Painted(MakeRect(&canvas->gameObject(), "corner", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}), 0.3f));
    FrameAndDraw();
    engine::Screen::SetSize(360, 640);
    // The picture has to match the new screen size. No rectangle is touched here: the screen
    // change alone must lay them out again.
    picture = engine::Canvas2D::CreateOffscreen(360, 640);
    const auto calls = FrameAndDraw();
    for (const auto* image : images) ExpectDrawnWhereItIs(calls, image, image->gameObject().name);
    EXPECT_NEAR(Find(calls, images[0])->rect.width, 360, 0.01f);
    // The canvas scales by 640 / 960, two thirds: the bar's 100 become about 66.7 and the corner's
    // offset of 10 about 6.7. The stretched width simply follows the screen.
    EXPECT_NEAR(Find(calls, images[0])->rect.height, 100.f * 640 / 960, 0.01f);
    EXPECT_NEAR(Find(calls, images[2])->rect.x, 10.f * 640 / 960, 0.01f);
}

TEST_F(LayoutOnChange, ASortingOrderChangeRedrawsTheCanvasesInTheNewOrder) {
    auto* lower = MakeCanvas("lower", 0);
    auto* upper = MakeCanvas("upper", 1);
    auto* a = Painted(MakeRect(&lower->gameObject(), "a", {0.5f, 0.5f}, {50, 50}), 0.1f);
    auto* b = Painted(MakeRect(&upper->gameObject(), "b", {0.5f, 0.5f}, {50, 50}), 0.2f);
    const auto order = [&](const std::vector<DrawCall>& calls) {
        // Both pointers come from the same vector, so the smaller one is the earlier draw, which
        // lies underneath.
        return Find(calls, a) < Find(calls, b) ? std::string("a b") : std::string("b a");
    };
    EXPECT_EQ(order(FrameAndDraw()), "a b");
    lower->sortingOrder = 5;
    EXPECT_EQ(order(FrameAndDraw()), "b a");
    // The last canvas in this list is drawn on top, so it must agree with the picture just taken.
    EXPECT_EQ(engine::UI::Layout::CanvasesInDrawOrder().back(), lower);
    upper->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    // Nine is above the other canvas's five, which puts this one back on top.
    upper->sortingOrder = 9;
    EXPECT_EQ(order(FrameAndDraw()), "a b");
}

TEST_F(LayoutOnChange, ACameraCanvasDrawsBelowTheOverlaysOnlyWhileThereIsACamera) {
    // Its order of 9 is far above the overlay's 0, so the order alone would put it on top. Coming
    // out below can then only be due to the camera.
    auto* onCamera = MakeCanvas("on camera", 9);
    onCamera->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    auto* overlay = MakeCanvas("overlay", 0);
    auto* a = Painted(MakeRect(&onCamera->gameObject(), "a", {0.5f, 0.5f}, {50, 50}), 0.1f);
    auto* b = Painted(MakeRect(&overlay->gameObject(), "b", {0.5f, 0.5f}, {50, 50}), 0.2f);
    const auto order = [&] {
        const auto calls = FrameAndDraw();
        return Find(calls, a) < Find(calls, b) ? std::string("camera first") : std::string("overlay first");
    };
    EXPECT_EQ(order(), "overlay first");  // no camera: it sorts as an overlay, by its order
    engine::GameObject* camera = &testsupport::MakeMainCamera({0, 0}, 5)->gameObject();
    EXPECT_EQ(order(), "camera first");
    engine::Destroy(camera);
    // Gives the destruction a frame of its own to go through before the next picture is taken.
    Frame();
    EXPECT_EQ(order(), "overlay first");
}

TEST_F(LayoutOnChange, SiblingOrderActivityAndEnablingChangeWhatIsDrawn) {
    auto* canvas = MakeCanvas();
    auto* first = Painted(MakeRect(&canvas->gameObject(), "first", {0.5f, 0.5f}, {50, 50}), 0.1f);
    auto* second = Painted(MakeRect(&canvas->gameObject(), "second", {0.5f, 0.5f}, {50, 50}), 0.2f);
    auto calls = FrameAndDraw();
    EXPECT_LT(Find(calls, first), Find(calls, second));
    // Among siblings the last one is drawn last, so this brings the image to the front without
    // moving it.
    first->transform().SetAsLastSibling();
    calls = FrameAndDraw();
    EXPECT_LT(Find(calls, second), Find(calls, first));
    second->gameObject().SetActive(false);
    EXPECT_EQ(Find(FrameAndDraw(), second), nullptr);
    second->gameObject().SetActive(true);
    // The other way to hide an image: its object stays active and just the component is switched
    // off. The second image must come back in the same picture.
    first->SetEnabled(false);
    calls = FrameAndDraw();
    EXPECT_EQ(Find(calls, first), nullptr);
    ASSERT_NE(Find(calls, second), nullptr);
    // Moved while it was hidden: drawn where it went once it shows again.
    second->gameObject().SetActive(false);
    // A frame passes while it is hidden, so the layout has dealt with its absence before the field
    // is written.
    FrameAndDraw();
    second->rectTransform()->anchoredPosition.Raw() = {100, 100};  // not even told
    // Showing it again has to work its placement out afresh, since the raw write announced
    // nothing.
    second->gameObject().SetActive(true);
    ExpectDrawnWhereItIs(FrameAndDraw(), second, "shown again");
}

TEST_F(LayoutOnChange, AWorldSpaceWidgetFollowsTheObjectThatCarriesIt) {
    testsupport::MakeMainCamera({0, 0}, 5);
    // A plain object with no rectangle of its own, so its movement has to reach the canvas through
    // an ordinary transform.
    auto* unit = engine::GameObject::Create("unit");
    auto* widget = engine::GameObject::Create("widget", unit);
    auto* rt = widget->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 100};
    // Scales 100 canvas units down to one world unit, so the badge of 50 is half a unit wide.
    rt->localScale = {0.01f, 0.01f, 0.01f};
    widget->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* badge = Painted(MakeRect(widget, "badge", {0.5f, 0.5f}, {50, 50}), 0.4f);
    const auto before = FrameAndDraw();
    ExpectDrawnWhereItIs(before, badge, "before");
    unit->transform().localPosition = {1, 2, 0};
    const auto after = FrameAndDraw();
    ExpectDrawnWhereItIs(after, badge, "carried");
    // A camera size of 5 is half the visible height, so 960 pixels cover 10 units. Moving the unit
    // by 1 in x must shift the badge by 96.
    EXPECT_NEAR(Find(after, badge)->rect.x - Find(before, badge)->rect.x, 96, 0.05f);  // 96 pixels a unit
}

TEST_F(LayoutOnChange, AControlFollowsTheCanvasGroupsAboveItWhenOneChanges) {
    auto* canvas = MakeCanvas();
    auto* panel = MakeRect(&canvas->gameObject(), "panel", {0.5f, 0.5f}, {200, 200});
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    auto* rt = MakeRect(&panel->gameObject(), "button", {0.5f, 0.5f}, {50, 50});
    Painted(rt, 0.5f);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    Frame();
    EXPECT_TRUE(button->IsInteractable());
    // No frame runs between this write and the question below, nor later in this test, so the
    // answer has to follow the groups at once and not at the next layout pass.
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    group->interactable = true;
    EXPECT_TRUE(button->IsInteractable());
    // Added after the button's first frame: a group that appears higher up later on must count as
    // well.
    auto* outer = canvas->gameObject().AddComponent<engine::CanvasGroup>();
    outer->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    // Cuts the outer group off. The panel's own group still applies, and it allows interaction.
    group->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
}

}  // namespace
