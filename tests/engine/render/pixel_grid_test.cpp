#include "engine/render/pixel_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelGrid, HalvingWeighsColourByAlphaSoEdgesDoNotDarken) {
    // One opaque red pixel among transparent black ones: the half-size pixel is a faint pure red.
    const engine::PixelGrid block{2, 2, {0xFFFF0000, 0x00000000, 0x00000000, 0x00000000}};
    const engine::PixelGrid half = engine::HalfSize(block);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.At(0, 0), 0x40FF0000u);

    // Odd sizes round down and never reach zero; the last column is read twice, not past the end.
    const engine::PixelGrid strip{3, 1, {0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF}};
    const engine::PixelGrid small = engine::HalfSize(strip);
    EXPECT_EQ(small.width, 1);
    EXPECT_EQ(small.height, 1);
    EXPECT_EQ(small.At(0, 0), 0xFF0000FFu);
    EXPECT_TRUE(engine::HalfSize(engine::PixelGrid{}).pixels.empty());
}

TEST(PixelGrid, TransparentPixelsTakeTheirVisibleNeighboursColour) {
    engine::PixelGrid grid{3, 1, {0xFF00FF00, 0x00000000, 0x00000000}};
    engine::BleedIntoTransparent(grid);
    EXPECT_EQ(grid.At(0, 0), 0xFF00FF00u);
    EXPECT_EQ(grid.At(1, 0), 0x0000FF00u);  // green, still invisible
    EXPECT_EQ(grid.At(2, 0), 0x00000000u);  // no visible neighbour: left alone
}

}  // namespace
