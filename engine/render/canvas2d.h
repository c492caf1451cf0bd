#pragma once
// The drawing layer over SDL's renderer: rounded rectangles, polygons, sprites from the catalogue
// and text. Coordinates are screen pixels as Screen reports them: bottom-left origin, y up.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct SDL_Window;

namespace engine {

struct DrawRect {
    float x = 0, y = 0;  // bottom-left corner
    float width = 0, height = 0;
    [[nodiscard]] constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
};

struct TextStyle {
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };
    float size = 24;  // pixels
    bool bold = false;
    Color color = Color::black();
    Horizontal horizontal = Horizontal::Left;
    Vertical vertical = Vertical::Top;
    bool wrap = true;       // at the rect's width; line breaks are always kept
    bool truncate = false;  // lines below the rect are dropped (the first one always stays)
};

enum class SpriteFill { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class SpriteGradient { None, Vertical, Horizontal };

struct SpriteStyle {
    Color tint = Color::white();
    bool flipX = false;
    bool flipY = false;
    float angle = 0;  // degrees, counter-clockwise about the rect's centre
    bool preserveAspect = false;  // glyphs always keep theirs
    SpriteFill fill = SpriteFill::None;
    float fillAmount = 1;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: the corner, 0..3
    // bottom-left, top-left, top-right, bottom-right. Radial180 and Radial360: 0..3 bottom,
    // left, top, right.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shading from gradientStart (top, or left) to gradientEnd, multiplied by the tint.
    SpriteGradient gradient = SpriteGradient::None;
    Color gradientStart = Color::white();
    Color gradientEnd = Color::white();
    // Nine parts: the sprite's catalogue borders stay borderScale surface pixels per picture
    // pixel (shrunk only when the rect is smaller than they are), the middle stretches. A
    // sprite without borders, or with a fill, is drawn whole.
    bool sliced = false;
    float borderScale = 1;
};

// A picture read back from a surface: rows from the top, each pixel 0xRRGGBBAA.
struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] std::uint32_t At(int x, int y) const;  // 0 outside
    [[nodiscard]] static std::optional<Snapshot> LoadPng(const std::filesystem::path& file);
};

class Canvas2D {
public:
    struct Impl;

    // SDL's software renderer into a surface of its own: no video subsystem, no display.
    [[nodiscard]] static std::unique_ptr<Canvas2D> CreateOffscreen(int pixelWidth, int pixelHeight);
    // The window's renderer: accelerated with vsync when there is one, software otherwise.
    [[nodiscard]] static std::unique_ptr<Canvas2D> CreateForWindow(SDL_Window* window);

    explicit Canvas2D(std::unique_ptr<Impl> impl);
    ~Canvas2D();
    Canvas2D(const Canvas2D&) = delete;
    Canvas2D& operator=(const Canvas2D&) = delete;

    // Takes the surface's current size and clears it.
    void BeginFrame(Color clear);
    void Present();
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

    void FillRoundedRect(DrawRect rect, float radius, Color color);
    void StrokeRoundedRect(DrawRect rect, float radius, float thickness, Color color);
    void FillPolygon(std::span<const Vector2> convexPoints, Color color);
    // An empty id draws a plain rectangle of the tint; an unknown one a magenta rounded square
    // (reported once).
    void DrawSprite(const std::string& id, DrawRect rect, const SpriteStyle& style = {});
    [[nodiscard]] bool KnowsSprite(const std::string& id) const;
    void DrawText(std::string_view text, DrawRect rect, const TextStyle& style);
    // The size of the text set on one line per line break.
    [[nodiscard]] Vector2 MeasureText(std::string_view text, const TextStyle& style);

    // Drawing stays inside the rect (intersected with the enclosing clip) until the matching pop.
    void PushClip(DrawRect rect);
    void PopClip();

    [[nodiscard]] Snapshot Capture();
    bool SavePng(const std::filesystem::path& file);

    [[nodiscard]] std::size_t CachedTextCount() const;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
