#pragma once
// Straight-alpha pixels 0xAARRGGBB, rows from the top, and the two steps that make sprites
// scale down cleanly: colour bled under transparent pixels, and alpha-weighted halving.

#include <cstdint>
#include <vector>

namespace engine {

struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Transparent pixels take their visible neighbours' colour, so filtering never pulls in the black
// hidden behind zero alpha (the dark fringe around a scaled emoji).
void BleedIntoTransparent(PixelGrid& grid);
// Half the size each way (at least one pixel): each pixel the mean of its 2 x 2 block, colours
// weighted by alpha.
[[nodiscard]] PixelGrid HalfSize(const PixelGrid& grid);

}  // namespace engine
