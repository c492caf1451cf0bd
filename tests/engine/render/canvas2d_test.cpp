/*
 * Draws on offscreen surfaces and checks the result by reading pixels back, mostly against the sky
 * colour the frame was cleared to. The fixture makes a 200 x 200 canvas with a frame already
 * begun; the first pixel read takes a snapshot, and later reads use that same one. A test that
 * draws again after reading must therefore drop the snapshot, and begin a new frame if the old
 * picture would get in the way. Tests that need another surface make their own and capture it
 * directly.
 */
#include "engine/render/canvas2d.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/assets/assets.h"
#include "support/engine_fixture.h"

namespace {

using engine::DrawRect;

// Red, green, blue, alpha from the top byte down. It has to match the 0x8FD3FF the frames are
// cleared to, or the checks for untouched ground fail.
constexpr std::uint32_t Sky = 0x8FD3FFFF;
constexpr std::uint32_t Cream = 0xFFF4DCFF;  // the inside of Test/Square
constexpr std::uint32_t Magenta = 0xFF00FFFF;

int Channel(std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Within a few steps per channel: filtering and blending round.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 6) {
    // Alpha, the lowest byte, is not compared. Sky and magenta differ by 0xFF - 0x8F = 112 in red
    // alone, far beyond the default tolerance of 6.
    for (int shift : {24, 16, 8})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > tolerance) return false;
    return true;
}

class Canvas2DTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = engine::Canvas2D::CreateOffscreen(200, 200);
        ASSERT_TRUE(canvas);
        canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
    }

    // A pixel in screen coordinates (bottom-left origin, y up).
    std::uint32_t Pixel(int x, int y) {
        if (!shot) shot = canvas->Capture();
        // Snapshot rows run from the top: in a picture 200 high, y 0 is row 199.
        return shot->At(x, shot->height - 1 - y);
    }

    // Counts the pixels that are not near `unlike`, so with Sky it measures what was drawn. The
    // far edges are left out: {10, 80, 180, 40} covers x 10 to 189 and y 80 to 119.
    int CountInside(DrawRect r, std::uint32_t unlike) {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) n += !Near(Pixel(x, y), unlike);
        return n;
    }

    std::unique_ptr<engine::Canvas2D> canvas;
    std::optional<engine::Snapshot> shot;
};

TEST_F(Canvas2DTest, CyrillicTextDrawsRealGlyphsInsideItsRect) {
    const DrawRect rect{10, 80, 180, 40};
    engine::TextStyle style;
    style.size = 20;
    canvas->DrawText("Привет, Tolvar", rect, style);
    EXPECT_GT(CountInside(rect, Sky), 100);
    EXPECT_EQ(CountInside({10, 0, 180, 70}, Sky), 0);  // top-left aligned: nothing below the rect

    // A font without Cyrillic would draw the same missing-glyph box for every letter.
    auto other = engine::Canvas2D::CreateOffscreen(200, 200);
    other->BeginFrame(engine::Color::Hex(0x8FD3FF));
    canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
    canvas->DrawText("Ж", rect, style);
    other->DrawText("П", rect, style);
    EXPECT_NE(canvas->Capture().pixels, other->Capture().pixels);
}

TEST_F(Canvas2DTest, TextFollowsItsAlignmentAndAlpha) {
    using H = engine::TextStyle::Horizontal;
    using V = engine::TextStyle::Vertical;
    engine::TextStyle style;
    style.size = 16;
    style.horizontal = H::Right;
    style.vertical = V::Bottom;
    canvas->DrawText("Tolvar", {0, 0, 200, 200}, style);
    EXPECT_GT(CountInside({120, 0, 80, 30}, Sky), 20);
    EXPECT_EQ(CountInside({0, 40, 200, 160}, Sky), 0);
    EXPECT_EQ(CountInside({0, 0, 100, 40}, Sky), 0);

    shot.reset();
    canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
    style.color = engine::Color(0, 0, 0, 0);
    canvas->DrawText("Tolvar", {0, 0, 200, 200}, style);
    EXPECT_EQ(CountInside({0, 0, 200, 200}, Sky), 0);
}

TEST_F(Canvas2DTest, UnknownSpritesDrawTheMagentaPlaceholderAndAreReportedOnce) {
    // The placeholder is as wide as the shorter side, 60, and centred between 50 and 150, so it
    // spans x 70 to 130. Pixel 100 is inside it and 55 is not.
    canvas->DrawSprite("No/Such/Sprite", {50, 50, 100, 60});
    canvas->DrawSprite("No/Such/Sprite", {0, 0, 10, 10});
    EXPECT_TRUE(Near(Pixel(100, 80), Magenta, 0));
    EXPECT_TRUE(Near(Pixel(55, 80), Sky, 0));  // a square in the middle of the wider rect
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "No/Such/Sprite"), 1);
    EXPECT_FALSE(canvas->KnowsSprite("No/Such/Sprite"));
}

TEST_F(Canvas2DTest, GlyphSpritesDrawTintedAndKeepTheirShape) {
    // An unknown id would draw the placeholder instead, and red over magenta could pass the
    // channel checks.
    ASSERT_TRUE(canvas->KnowsSprite("Test/Rock"));
    engine::SpriteStyle style;
    style.tint = engine::Color(1, 0, 0, 1);
    canvas->DrawSprite("Test/Rock", {50, 50, 100, 100}, style);
    const std::uint32_t centre = Pixel(100, 100);
    EXPECT_GT(Channel(centre, 24), 60);                        // the grey rock, seen through red
    EXPECT_LT(Channel(centre, 16), 0x8F * 0.7);                // no green of its own left
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
}

TEST_F(Canvas2DTest, FillAmountsShowTheRightPartOfTheSprite) {
    using F = engine::SpriteFill;
    // `amount` is the share drawn and `origin` the place the fill grows from. An amount of 1.5
    // shows the whole sprite like 1 would, and F::None shows it whatever the amount.
    struct Case {
        F fill;
        int origin;
        bool clockwise;
        float amount;
        const char* shown;  // quadrants: top-left, top-right, bottom-left, bottom-right
    };
    // In a full circle origin 0 starts at the bottom, 1 at the left, 2 at the top and 3 at the
    // right: from the right, half a turn clockwise passes bottom-right and bottom-left, "0011".
    // Radial180 turns about the middle of a side, Radial90 about a corner. There 0.4 of 90 degrees
    // is 36: seen from the bottom-left corner, the top-left sample is about 18 degrees off the
    // vertical and covered, while the two on the diagonal, at 45, are not.
    const Case cases[] = {
        {F::None, 0, true, 0.1f, "1111"},        {F::Horizontal, 0, true, 0.5f, "1010"},
        {F::Horizontal, 1, true, 0.5f, "0101"},  {F::Vertical, 0, true, 0.5f, "0011"},
        {F::Vertical, 1, true, 0.5f, "1100"},    {F::Radial360, 2, true, 0.25f, "0100"},
        {F::Radial360, 2, false, 0.25f, "1000"}, {F::Radial360, 0, true, 0.25f, "0010"},
        {F::Radial360, 3, true, 0.5f, "0011"},   {F::Radial360, 1, false, 0.25f, "0010"},
        {F::Radial360, 0, true, 0.75f, "1110"},  {F::Horizontal, 0, true, 0, "0000"},
        {F::Radial360, 0, true, 1.5f, "1111"},   {F::Radial180, 0, true, 0.5f, "1010"},
        {F::Radial180, 0, false, 0.5f, "0101"},  {F::Radial180, 2, true, 0.5f, "0101"},
        {F::Radial90, 0, true, 0.4f, "1000"},    {F::Radial90, 0, false, 0.4f, "0001"},
        {F::Radial90, 2, true, 0.4f, "0001"},
    };
    for (const Case& c : cases) {
        shot.reset();
        canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
        engine::SpriteStyle style;
        style.fill = c.fill;
        style.fillOrigin = c.origin;
        style.fillClockwise = c.clockwise;
        style.fillAmount = c.amount;
        canvas->DrawSprite("Test/Square", {50, 50, 100, 100}, style);
        // One sample in the middle of each quadrant, 25 pixels from the sprite's edges and centre
        // lines, so that smoothing along an edge cannot decide a case.
        const std::string shown = {Near(Pixel(75, 125), Cream) ? '1' : '0', Near(Pixel(125, 125), Cream) ? '1' : '0',
                                   Near(Pixel(75, 75), Cream) ? '1' : '0', Near(Pixel(125, 75), Cream) ? '1' : '0'};
        EXPECT_EQ(shown, c.shown) << "fill " << static_cast<int>(c.fill) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST_F(Canvas2DTest, PlainRectanglesTakeTheSpriteRoadWithFillsAndGradients) {
    engine::SpriteStyle style;
    style.tint = engine::Color::Hex(0xE71D36);
    style.fill = engine::SpriteFill::Horizontal;
    style.fillAmount = 0.5f;
    // An empty id draws a plain rectangle in the tint colour. Half of 200 is 100, so x 50 is
    // filled and x 150 stays sky.
    canvas->DrawSprite("", {0, 0, 200, 100}, style);
    EXPECT_TRUE(Near(Pixel(50, 50), 0xE71D36FF, 0));
    EXPECT_TRUE(Near(Pixel(150, 50), Sky, 0));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);  // an empty id is no missing sprite

    engine::SpriteStyle shaded;
    shaded.gradient = engine::SpriteGradient::Vertical;
    shaded.gradientStart = engine::Color::white();
    shaded.gradientEnd = engine::Color::black();
    canvas->DrawSprite("", {0, 100, 200, 100}, shaded);
    // The checks above took a snapshot, so it is dropped to see the second rectangle. No new frame
    // is needed: this one covers the upper half, clear of the first.
    shot.reset();
    EXPECT_GT(Channel(Pixel(100, 195), 24), 230);  // white at the top
    EXPECT_LT(Channel(Pixel(100, 104), 24), 25);   // black at the bottom
    EXPECT_NEAR(Channel(Pixel(100, 150), 24), 128, 12);
}

// Test/Frame: 32 x 32, a solid 4-pixel rim round a half-covered middle, borders of 8.
TEST_F(Canvas2DTest, SlicedSpritesKeepTheirRimWhateverTheirSize) {
    constexpr std::uint32_t Black = 0x000000FF;
    // Solid pixels walking in from the left edge (at mid-height) and down from the top (mid-width).
    const auto rims = [&](DrawRect r) {
        int left = 0, top = 0;
        const int midY = static_cast<int>(r.y + r.height / 2), midX = static_cast<int>(r.x + r.width / 2);
        while (left < r.width && Near(Pixel(static_cast<int>(r.x) + left, midY), Black, 40)) ++left;
        while (top < r.height && Near(Pixel(midX, static_cast<int>(r.y + r.height) - 1 - top), Black, 40)) ++top;
        return std::pair{left, top};
    };
    struct Case {
        DrawRect rect;
        bool sliced;
        float scale;
        int rim;  // across, and down
        int rimDown;
    };
    // Sliced, the rim is 4 pixels times the scale: 8 at 2, 2 at 0.5. Stretched, 160 / 32 = 5 makes
    // it 20 across and 64 / 32 = 2 makes it 8 down. In a width of 8 the two borders of 8 shrink to
    // half, so the rim is 2 across but still 4 down.
    const Case cases[] = {
        {{10, 10, 40, 40}, true, 1, 4, 4},     {{10, 10, 180, 60}, true, 1, 4, 4},
        {{10, 10, 120, 180}, true, 1, 4, 4},   {{10, 10, 180, 120}, true, 2, 8, 8},
        {{10, 10, 180, 120}, true, 0.5f, 2, 2},
        {{10, 10, 160, 64}, false, 1, 20, 8},  // stretched: the rim grows with the picture
        {{10, 10, 8, 180}, true, 1, 2, 4},     // narrower than both borders: they share what there is
    };
    for (const Case& c : cases) {
        shot.reset();
        canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
        engine::SpriteStyle style;
        style.tint = engine::Color::black();
        style.sliced = c.sliced;
        style.borderScale = c.scale;
        canvas->DrawSprite("Test/Frame", c.rect, style);
        const auto [left, top] = rims(c.rect);
        SCOPED_TRACE(::testing::Message() << c.rect.width << "x" << c.rect.height << " sliced " << c.sliced
                                          << " scale " << c.scale);
        EXPECT_NEAR(left, c.rim, 1);
        EXPECT_NEAR(top, c.rimDown, 1);
        // The middle stretches: half covered, so neither black nor the sky.
        const std::uint32_t middle = Pixel(static_cast<int>(c.rect.x + c.rect.width / 2),
                                           static_cast<int>(c.rect.y + c.rect.height / 2));
        // The 8-wide case is left out: its two shrunken borders fill the width and leave no
        // middle.
        if (c.rect.width > 20) {
            EXPECT_FALSE(Near(middle, Black, 40));
            EXPECT_FALSE(Near(middle, Sky, 20));
        }
        // Round corners stay open: the very corner pixel is the sky.
        if (c.scale >= 1) {
            EXPECT_TRUE(Near(Pixel(static_cast<int>(c.rect.x), static_cast<int>(c.rect.y)), Sky, 20));
        }
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
}

TEST_F(Canvas2DTest, TilesPlacedByTheirCentresLeaveNoSeams) {
    // Board cells come as centre and size through the camera (here: 12 units seen over 960
    // pixels, the camera at row 5); their shared edges must meet on every row.
    auto board = engine::Canvas2D::CreateOffscreen(80, 960);
    board->BeginFrame(engine::Color::Hex(0x8FD3FF));
    engine::SpriteStyle style;
    for (int row = -1; row <= 11; ++row) {
        // A row is 960 / 12 = 80 pixels high. Row 0 is centred at 80 and spans 40 to 120, where
        // row 1 begins. Rows -1 and 11 are centred on 0 and 960 and lie half outside, so the
        // surface is covered to its ends. Twelfths are not exact in float, so an edge can miss a
        // whole pixel by a hair.
        const float cy = ((static_cast<float>(row) - 5.f) / 12.f + 0.5f) * 960.f;
        style.tint = row % 2 ? engine::Color::black() : engine::Color::white();
        board->DrawSprite("", {0, cy - 40, 80, 80}, style);
    }
    const auto picture = board->Capture();
    for (int y = 0; y < 960; ++y) EXPECT_FALSE(Near(picture.At(40, y), Sky, 0)) << "seam at row " << y;
}

TEST_F(Canvas2DTest, TruncatedTextKeepsOnlyTheLinesThatFit) {
    engine::TextStyle style;
    style.size = 16;
    style.truncate = true;
    // Three lines of size 16 need more than the 30 pixels of height. Truncated, nothing may appear
    // below y 150; otherwise the same text has to spill over.
    canvas->DrawText("one\ntwo\nthree", {0, 150, 200, 30}, style);
    EXPECT_GT(CountInside({0, 150, 200, 30}, Sky), 20);
    EXPECT_EQ(CountInside({0, 0, 200, 150}, Sky), 0);

    shot.reset();
    canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
    style.truncate = false;
    canvas->DrawText("one\ntwo\nthree", {0, 150, 200, 30}, style);
    EXPECT_GT(CountInside({0, 0, 200, 150}, Sky), 20);  // overflowing below the rect
}

TEST_F(Canvas2DTest, RoundedRectanglesLeaveTheirCornersOpen) {
    const auto red = engine::Color::Hex(0xE71D36);
    canvas->FillRoundedRect({20, 20, 160, 100}, 30, red);
    EXPECT_TRUE(Near(Pixel(100, 70), 0xE71D36FF, 0));
    // Pixel 22, 22 is about 39 from the centre of the corner's arc at 50, 50, beyond the radius of
    // 30.
    EXPECT_TRUE(Near(Pixel(22, 22), Sky, 0));
    EXPECT_TRUE(Near(Pixel(177, 117), Sky, 0));
    EXPECT_TRUE(Near(Pixel(21, 70), 0xE71D36FF, 20));  // straight edges reach the rect

    shot.reset();
    canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
    canvas->StrokeRoundedRect({20, 20, 160, 100}, 10, 6, red);
    EXPECT_TRUE(Near(Pixel(100, 22), 0xE71D36FF, 20));
    EXPECT_TRUE(Near(Pixel(100, 70), Sky, 0));  // hollow
}

TEST_F(Canvas2DTest, ClipsNestAndHideWhatLiesOutside) {
    canvas->PushClip({0, 0, 100, 200});
    canvas->PushClip({50, 0, 150, 100});  // what is left: x 50..100, y 0..100
    canvas->FillRoundedRect({0, 0, 200, 200}, 0, engine::Color::black());
    canvas->PopClip();
    canvas->PopClip();
    // Each sky point is cut by one clip alone: x 125 by the first, x 25 and y 150 by the second.
    // If the inner clip replaced the outer, x 125 would be black.
    EXPECT_TRUE(Near(Pixel(75, 50), 0x000000FF, 0));
    EXPECT_TRUE(Near(Pixel(25, 50), Sky, 0));
    EXPECT_TRUE(Near(Pixel(125, 50), Sky, 0));
    EXPECT_TRUE(Near(Pixel(75, 150), Sky, 0));

    shot.reset();
    canvas->BeginFrame(engine::Color::Hex(0x8FD3FF));
    canvas->PushClip({300, 300, 10, 10});  // off the surface: nothing at all
    canvas->FillRoundedRect({0, 0, 200, 200}, 0, engine::Color::black());
    canvas->PopClip();
    // An empty clip must hide everything and not be taken for no clip at all.
    EXPECT_EQ(CountInside({0, 0, 200, 200}, Sky), 0);
}

TEST_F(Canvas2DTest, RenderedTextsAreCachedWithinABound) {
    engine::TextStyle style;
    style.size = 10;
    // 700 different texts are more than the 512 allowed, so some have to be dropped. "699" was
    // drawn last and should still be held, so drawing it again leaves the count as it was.
    for (int i = 0; i < 700; ++i) canvas->DrawText(std::to_string(i), {0, 0, 50, 20}, style);
    EXPECT_GT(canvas->CachedTextCount(), 100u);
    EXPECT_LE(canvas->CachedTextCount(), 512u);
    const std::size_t before = canvas->CachedTextCount();
    canvas->DrawText("699", {0, 0, 50, 20}, style);
    EXPECT_EQ(canvas->CachedTextCount(), before);
}

TEST_F(Canvas2DTest, PicturesSurviveTheRoundTripThroughPng) {
    canvas->FillRoundedRect({10, 10, 50, 50}, 8, engine::Color::Hex(0x2EC4B6));
    const auto file = std::filesystem::temp_directory_path() / ("tolvar-canvas-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(canvas->SavePng(file));
    const auto loaded = engine::Snapshot::LoadPng(file);
    // Removed before the checks that can end the test, so a failed one leaves no file behind.
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 200);
    EXPECT_EQ(loaded->height, 200);
    EXPECT_EQ(loaded->pixels, canvas->Capture().pixels);
}

TEST_F(Canvas2DTest, ABrokenCatalogueIsLoggedAndDrawingGoesOn) {
    const auto dir = std::filesystem::temp_directory_path() / ("tolvar-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "sprites.json") << "{ \"Test/Rock\": {\"glyph\": ";
    engine::Assets::SetDataFolder(dir);
    auto broken = engine::Canvas2D::CreateOffscreen(100, 100);
    // The catalogue must have been read by now: the folder goes before the first draw, and the
    // error is expected before it too.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(broken);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "sprites.json"), 1);
    broken->BeginFrame(engine::Color::white());
    broken->DrawSprite("Test/Rock", {0, 0, 100, 100});
    const auto picture = broken->Capture();
    EXPECT_TRUE(Near(picture.At(50, 50), Magenta, 0));
}

TEST_F(Canvas2DTest, NonsenseSizesAreRefused) {
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) EXPECT_EQ(engine::Canvas2D::CreateOffscreen(w, h), nullptr);
    // and nonsense geometry is ignored rather than drawn
    canvas->FillRoundedRect({0, 0, NAN, 10}, 2, engine::Color::black());
    canvas->DrawSprite("Test/Rock", {0, 0, -5, 10});
    canvas->DrawText("x", {0, 0, 10, 10}, {.size = NAN});
    // One NaN corner is enough to refuse the whole polygon. The bad calls share one frame, so the
    // single count at the end covers them together.
    const engine::Vector2 bad[3] = {{0, 0}, {NAN, 1}, {5, 5}};
    canvas->FillPolygon(bad, engine::Color::black());
    EXPECT_EQ(CountInside({0, 0, 200, 200}, Sky), 0);
}

}  // namespace
