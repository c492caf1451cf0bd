#include "engine/render/scene_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <unistd.h>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/world.h"
#include "engine/render/canvas2d.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::Color;

constexpr std::uint32_t Sky = 0x8FD3FFFF;
constexpr std::uint32_t Red = 0xFF0000FF;
constexpr std::uint32_t Blue = 0x0000FFFF;
constexpr std::uint32_t Green = 0x00FF00FF;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Cream = 0xFFF4DCFF;

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 3) {
    for (int shift : {24, 16, 8})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

// A picture 270 x 480: half the authored 540 x 960, so the interface is drawn scaled by one half.
// The camera sees 10 world units from bottom to top: 48 pixels per unit, the world origin at the
// centre (135, 240).
class SceneRendererTest : public testsupport::EngineTest {
protected:
    static constexpr int W = 270, H = 480;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(W, H);
        camera = testsupport::MakeMainCamera({0, 0}, 5);
    }

    engine::SpriteRenderer* Square(const std::string& name, engine::Vector3 at, Color color, int order = 0,
                                   std::string sprite = "") {
        auto* go = engine::GameObject::Create(name);
        go->transform().localPosition = at;
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = std::move(sprite);
        sr->color = color;
        sr->size = {2, 2};
        sr->sortingOrder = order;
        return sr;
    }

    engine::Image* AddImage(engine::RectTransform* rt, Color color, std::string sprite = "") {
        auto* image = rt->gameObject().AddComponent<engine::Image>();
        image->color = color;
        image->sprite = std::move(sprite);
        return image;
    }

    // The world point's pixel in the picture (rows from the top).
    static std::pair<int, int> WorldPixel(float x, float y) {
        return {static_cast<int>(135 + x * 48), H - 1 - static_cast<int>(240 + y * 48)};
    }

    engine::Snapshot Shoot() {
        const auto file = std::filesystem::temp_directory_path() / ("tolvar-scene-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(engine::Screenshot::Take(file, W, H));
        auto picture = engine::Snapshot::LoadPng(file);
        std::filesystem::remove(file);
        EXPECT_TRUE(picture);
        return picture ? *picture : engine::Snapshot{};
    }

    std::uint32_t At(const engine::Snapshot& s, std::pair<int, int> p) { return s.At(p.first, p.second); }

    engine::Camera* camera = nullptr;
};

TEST_F(SceneRendererTest, ATestSceneMakesAPictureOfTheAskedSizeWithEveryLayer) {
    Square("rock", {-2, 2, 0}, Color::white(), 0, "Test/Rock");
    Square("red", {1, 0, 0}, Color(1, 0, 0));
    auto* canvas = testsupport::MakeCanvas();
    auto* bar = testsupport::MakeRect(&canvas->gameObject(), "bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120});
    AddImage(bar, Color::Hex(0xFFF4DC));
    auto* label = testsupport::MakeRect(&bar->gameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->gameObject().AddComponent<engine::Text>();
    text->text = "Привет, Tolvar";
    text->fontSize = 40;
    text->bold = true;
    text->color = Color::black();
    text->alignment = engine::TextAnchor::MiddleCenter;

    const auto picture = Shoot();
    ASSERT_EQ(picture.width, W);
    ASSERT_EQ(picture.height, H);
    EXPECT_GT(std::set<std::uint32_t>(picture.pixels.begin(), picture.pixels.end()).size(), 50u);
    EXPECT_TRUE(Near(At(picture, WorldPixel(1, 0)), Red));
    EXPECT_TRUE(Near(At(picture, {5, 240}), Sky));  // the camera's background
    EXPECT_TRUE(Near(picture.At(5, H - 5), Sky));
    // The bar: the top 60 pixels (120 authored units at half scale), the text dark inside it.
    EXPECT_TRUE(Near(picture.At(3, 3), Cream));
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < W; ++x) dark += Channel(picture.At(x, y), 24) < 80;
    EXPECT_GT(dark, 150);
    EXPECT_GT(Channel(picture.At(135, 150), 24), 80);  // nothing dark below the bar, over the sky
}

TEST_F(SceneRendererTest, BoardSpritesGoBackToFrontThenByOrderThenByCreation) {
    // Overlapping pairs; the second of each pair must be on top.
    Square("far, high order", {-2, 0, 5}, Color(1, 0, 0), 9);
    Square("near, low order", {-1, 0, -5}, Color(0, 0, 1), 0);  // nearness wins, as for the pointer
    Square("low order", {2, 0, 0}, Color(1, 0, 0), 3);
    Square("high order", {3, 0, 0}, Color(0, 1, 0), 4);        // same depth: the higher order
    Square("made first", {0, -3, 0}, Color(1, 0, 0), 7);
    Square("made later", {1, -3, 0}, Color(0, 0, 1), 7);       // everything equal: the later one
    const auto picture = Shoot();
    EXPECT_TRUE(Near(At(picture, WorldPixel(-1.5f, 0)), Blue));
    EXPECT_TRUE(Near(At(picture, WorldPixel(2.5f, 0)), Green));
    EXPECT_TRUE(Near(At(picture, WorldPixel(0.5f, -3)), Blue));
    EXPECT_TRUE(Near(At(picture, WorldPixel(-2.7f, 0)), Red));  // the lower ones still show where uncovered
}

TEST_F(SceneRendererTest, InactiveObjectsAndDisabledComponentsAreNotDrawn) {
    Square("off", {-2, 0, 0}, Color(1, 0, 0))->gameObject().SetActive(false);
    Square("disabled", {2, 0, 0}, Color(1, 0, 0))->SetEnabled(false);
    auto* parent = engine::GameObject::Create("parent");
    Square("child of inactive", {0, 3, 0}, Color(1, 0, 0))->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    auto* canvas = testsupport::MakeCanvas();
    auto* hidden = testsupport::MakeRect(&canvas->gameObject(), "hidden", {0.5f, 0.5f}, {200, 200});
    AddImage(hidden, Color(1, 0, 0))->SetEnabled(false);
    const auto picture = Shoot();
    for (const auto& p : picture.pixels) ASSERT_TRUE(Near(p, Sky));
}

TEST_F(SceneRendererTest, SpritesFollowTheirScaleEvenMirroredAndTheCamera) {
    auto* sr = Square("wide", {0, 0, 0}, Color(1, 0, 0));
    sr->transform().localScale = {-2, 0.5f, 1};  // 4 x 1 world units, mirrored
    camera->transform().localPosition = {0, 2, -10};
    const auto picture = Shoot();
    EXPECT_TRUE(Near(At(picture, WorldPixel(1.8f, -2)), Red));   // the camera moved up: the sprite sits lower
    EXPECT_TRUE(Near(At(picture, WorldPixel(0, -2 + 0.7f)), Sky));
    EXPECT_TRUE(Near(At(picture, WorldPixel(2.2f, -2)), Sky));
}

TEST_F(SceneRendererTest, CanvasesStackWorldThenScreenAndGroupsFade) {
    Square("board", {0, 0, 0}, Color(1, 0, 0));
    // A world-space canvas over the board: 100 units at 0.01 make one world unit.
    auto* world = testsupport::MakeCanvas("World");
    world->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* wrt = engine::AsRect(world->gameObject());
    wrt->sizeDelta = {100, 100};
    wrt->localScale = {0.01f, 0.01f, 0.01f};
    world->transform().localPosition = {0.5f, 0, 0};
    AddImage(testsupport::MakeRect(&world->gameObject(), "badge", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}),
             Color(0, 1, 0));
    // A screen-space canvas drawn over it, half transparent through its group.
    auto* screen = testsupport::MakeCanvas("Screen", 5);
    auto* veil = testsupport::MakeRect(&screen->gameObject(), "veil", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    veil->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    AddImage(veil, Color::white());
    const auto picture = Shoot();
    EXPECT_TRUE(Near(At(picture, WorldPixel(0.8f, 0)), Green));    // the world canvas, not veiled
    EXPECT_TRUE(Near(At(picture, WorldPixel(-0.6f, 0)), 0xFF8080FF, 4));  // red board under half white
    EXPECT_TRUE(Near(picture.At(20, 20), 0xC7E9FFFF, 4));          // sky under half white
}

TEST_F(SceneRendererTest, ImagesFillMaskAndOutline) {
    auto* canvas = testsupport::MakeCanvas();
    // A radial ring a quarter full, from the top, clockwise: the top-right quarter of its rect.
    auto* ring = testsupport::MakeRect(&canvas->gameObject(), "ring", {0.5f, 0.5f}, {200, 200});
    auto* image = AddImage(ring, Color(0, 0, 1));
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Radial360;
    image->fillOrigin = 2;
    image->fillAmount = 0.25f;
    // A mask cuts its child to the lower-left quarter of the screen.
    auto* mask = testsupport::MakeRect(&canvas->gameObject(), "mask", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    mask->gameObject().AddComponent<engine::RectMask2D>();
    AddImage(testsupport::MakeRect(&mask->gameObject(), "big", {0, 0}, {2, 2}, {0.5f, 0.5f}, {0, 0}, {0, 0}), Color(1, 0, 0));
    // A white square with a black outline 4 authored units wide (2 pixels here).
    auto* boxed = testsupport::MakeRect(&canvas->gameObject(), "boxed", {0.5f, 1}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {0, 40});
    AddImage(boxed, Color::white());
    auto* outline = boxed->gameObject().AddComponent<engine::Outline>();
    outline->effectColor = Color::black();
    outline->effectDistance = {4, -4};
    const auto picture = Shoot();
    EXPECT_TRUE(Near(picture.At(135 + 25, 240 - 25), Blue));  // top-right quarter of the ring (rows from the top)
    EXPECT_TRUE(Near(picture.At(135 - 25, 240 - 25), Sky));
    EXPECT_TRUE(Near(picture.At(135 + 25, 240 + 25), Sky));
    EXPECT_TRUE(Near(picture.At(30, 400), Red));               // inside the mask
    EXPECT_TRUE(Near(picture.At(200, 400), Sky));              // the child goes on, the mask does not
    EXPECT_TRUE(Near(picture.At(60, 200), Sky));
    // The outlined box spans x 135..270 at rows 40..60 from the top.
    EXPECT_TRUE(Near(picture.At(200, 50), White));
    EXPECT_TRUE(Near(picture.At(134, 50), 0x000000FF, 40));  // the outline shows past the left edge
}

// Test/Frame has a 4-pixel rim inside borders of 8: sliced, the rim is 4 canvas units at any
// size, so 2 pixels in this half-size picture (4 with the multiplier at one half).
TEST_F(SceneRendererTest, SlicedImagesKeepTheirBordersInCanvasUnits) {
    auto* canvas = testsupport::MakeCanvas();
    struct Case {
        engine::Image::Type type;
        float multiplier;
        int rim;
    };
    const Case cases[] = {{engine::Image::Type::Sliced, 1, 2}, {engine::Image::Type::Sliced, 0.5f, 4},
                          {engine::Image::Type::Simple, 1, 12}};
    auto* rect = testsupport::MakeRect(&canvas->gameObject(), "frame", {0.5f, 0.5f}, {200, 100});
    engine::Image* image = AddImage(rect, Color::black(), "Test/Frame");
    for (const Case& c : cases) {
        image->type = c.type;
        image->pixelsPerUnitMultiplier = c.multiplier;
        const auto picture = Shoot();
        int rim = 0;  // the frame spans x 85..185 on the middle row
        while (rim < 50 && Near(picture.At(85 + rim, 240), 0x000000FF, 40)) ++rim;
        EXPECT_NEAR(rim, c.rim, 1) << "type " << static_cast<int>(c.type) << " multiplier " << c.multiplier;
    }
}

}  // namespace
