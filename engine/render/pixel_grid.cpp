/*
 * Splits packed pixels into float channels, averages them and packs the result again, rounded and
 * clamped to 0..255. One function recolours fully transparent pixels in place, the other builds a
 * new, smaller grid. Both index pixels unchecked, so the vector must hold width times height
 * entries.
 */
#include "engine/render/pixel_grid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Part(std::uint32_t p, int shift) { return static_cast<float>((p >> shift) & 0xFF); }

std::uint32_t Pack(float a, float r, float g, float b) {
    const auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

void BleedIntoTransparent(PixelGrid& grid) {
    const PixelGrid source = grid;
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) {
            if ((source.At(x, y) >> 24) != 0) continue;
            float r = 0, g = 0, b = 0;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= grid.width || ny >= grid.height) continue;
                    const std::uint32_t p = source.At(nx, ny);
                    // Filled pixels keep alpha 0 and so never act as a source: colour reaches one
                    // pixel past the visible edge, and a second call goes no further.
                    if ((p >> 24) == 0) continue;
                    r += Part(p, 16), g += Part(p, 8), b += Part(p, 0);
                    ++n;
                }
            const float k = n > 0 ? 1.f / static_cast<float>(n) : 0.f;
            if (n > 0)
                grid.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.width) + static_cast<std::size_t>(x)] =
                    Pack(0, r * k, g * k, b * k);
        }
}

PixelGrid HalfSize(const PixelGrid& grid) {
    PixelGrid out;
    if (grid.width <= 0 || grid.height <= 0) return out;
    out.width = std::max(1, grid.width / 2);
    out.height = std::max(1, grid.height / 2);
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            float a = 0, r = 0, g = 0, b = 0, plainR = 0, plainG = 0, plainB = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters for a side of one pixel, which is read twice. A width of 5
                    // halves to 2, and its last column is not read.
                    const std::uint32_t p = grid.At(std::min(2 * x + dx, grid.width - 1), std::min(2 * y + dy, grid.height - 1));
                    const float pa = Part(p, 24);
                    a += pa;
                    r += Part(p, 16) * pa, g += Part(p, 8) * pa, b += Part(p, 0) * pa;
                    plainR += Part(p, 16), plainG += Part(p, 8), plainB += Part(p, 0);
                }
            // One opaque red pixel among three clear black ones gives alpha 64 and red still 255;
            // a plain mean would darken red to 64. A fully clear block has no weights, so its
            // plain mean carries the hidden colour on.
            out.pixels.push_back(a > 0 ? Pack(a / 4, r / a, g / a, b / a) : Pack(0, plainR / 4, plainG / 4, plainB / 4));
        }
    return out;
}

}  // namespace engine
