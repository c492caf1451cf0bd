/*
 * Draws one frame: the world's sprites first, sorted by depth, then the UI canvases over them.
 * Both paths turn a transform into a screen rectangle with an angle and mirroring, drop what is
 * degenerate or off screen, and hand the rest to Canvas2D as a style. Text fitted to its width
 * also keeps its measurement on the component between frames. Presenting the finished frame is
 * left to the caller.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/screen.h"
#include "engine/core/world.h"
#include "engine/render/canvas2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gradient.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Callers pass half the width plus half the height, which is never less than half the diagonal, so
// a rectangle turned to any angle is covered. For 30 by 40 that is 35 against 25. The test may
// keep something just outside, but drops nothing visible.
bool OffScreen(Vector2 centre, float radius) {
    return centre.x + radius < 0 || centre.y + radius < 0 || centre.x - radius > static_cast<float>(Screen::width()) ||
           centre.y - radius > static_cast<float>(Screen::height());
}

// ---- The board ----

void DrawSpriteRenderer(Canvas2D& canvas, const Camera& camera, float pixelsPerUnit, const SpriteRenderer& sr) {
    const Transform& t = sr.transform();
    const Vector3 scale = t.lossyScale();
    // The sign of the scale is kept here because the flips below need it; the rectangle itself
    // gets absolute sizes.
    const float w = sr.size.x * scale.x * pixelsPerUnit, h = sr.size.y * scale.y * pixelsPerUnit;
    const Vector2 centre = camera.WorldToScreenPoint(t.position()).xy();
    if (!Finite(centre) || !std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0) return;
    if (OffScreen(centre, (std::fabs(w) + std::fabs(h)) * 0.5f)) return;
    SpriteStyle style;
    style.tint = sr.color;
    // Two mirrorings cancel out: flipX together with a negative width draws the picture unflipped.
    style.flipX = sr.flipX != (w < 0);  // a negative scale mirrors
    style.flipY = sr.flipY != (h < 0);
    style.angle = t.eulerAngles().z;
    const float aw = std::fabs(w), ah = std::fabs(h);
    canvas.DrawSprite(sr.sprite, {centre.x - aw / 2, centre.y - ah / 2, aw, ah}, style);
}

void DrawBoard(Canvas2D& canvas, const Camera& camera) {
    const float worldPerPixel = camera.WorldPerPixel();
    // Written as a negated comparison so that NaN is refused too; zero would make the scale passed
    // on below infinite.
    if (!(worldPerPixel > 0) || !std::isfinite(worldPerPixel)) return;
    struct Item {
        const SpriteRenderer* sprite;
        float z;
    };
    std::vector<Item> items;
    World::ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (const SpriteRenderer* sr : go.GetComponents<SpriteRenderer>())
            if (sr->enabled()) items.push_back({sr, sr->transform().position().z});
    });
    // Back to front, as the pointer hits them: farther first, then the lower order; the one
    // made later goes on top of an exact tie, so equal sprites never flicker between frames.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // This must stay a strict ordering, with equal items comparing false both ways, or the
        // sort is undefined.
        if (a.z != b.z) return a.z > b.z;
        return a.sprite->sortingOrder < b.sprite->sortingOrder;
    });
    for (const Item& item : items) DrawSpriteRenderer(canvas, camera, 1.f / worldPerPixel, *item.sprite);
}

// ---- Canvases ----

// A rectangle's place on the screen: its centre, size, turn and mirroring from its corners.
struct Placement {
    DrawRect rect;
    float angle = 0;
    bool flipX = false;
};

// Returns false when there is nothing to draw, and the caller must then ignore the placement,
// which may be half filled.
bool Place(RectTransform& rt, Placement& out) {
    const auto c = rt.GetScreenCorners();  // bottom-left, top-left, top-right, bottom-right
    Vector2 across = c[3] - c[0];
    const Vector2 up = c[1] - c[0];
    // The cross product is positive for an unmirrored rectangle: across (10, 0) and up (0, 5) give
    // 50. With across (-10, 0) it is -50, so the rectangle is mirrored.
    out.flipX = across.x * up.y - across.y * up.x < 0;
    // Turning across back keeps a plain horizontal mirror at angle 0 instead of 180. A vertical
    // mirror needs no flag of its own: it comes out as flipX plus a half turn.
    if (out.flipX) across = -across;
    const float w = across.magnitude(), h = up.magnitude();
    const Vector2 centre = (c[0] + c[2]) * 0.5f;
    if (!Finite(centre) || !std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return false;
    if (OffScreen(centre, (w + h) * 0.5f)) return false;
    out.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
    out.angle = std::atan2(across.y, across.x) * Mathf::Rad2Deg;
    return true;
}

SpriteFill FillOf(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Horizontal: return SpriteFill::Horizontal;
        case Image::FillMethod::Vertical: return SpriteFill::Vertical;
        case Image::FillMethod::Radial90: return SpriteFill::Radial90;
        case Image::FillMethod::Radial180: return SpriteFill::Radial180;
        case Image::FillMethod::Radial360: return SpriteFill::Radial360;
    }
    // Reached only by a value outside the cases above, which leaves the picture unfilled.
    return SpriteFill::None;
}

TextStyle TextStyleOf(const Text& text, float pixelsPerUnit, Color color) {
    TextStyle style;
    // Font sizes are in canvas units: 14 at 2 pixels per unit is set at 28 pixels.
    style.size = static_cast<float>(text.fontSize) * pixelsPerUnit;
    style.bold = text.bold;
    style.color = color;
    style.wrap = text.horizontalOverflow == HorizontalWrapMode::Wrap;
    style.truncate = text.verticalOverflow == VerticalWrapMode::Truncate;
    const int anchor = static_cast<int>(text.alignment);  // rows upper, middle, lower; columns left, centre, right
    constexpr TextStyle::Horizontal columns[3] = {TextStyle::Horizontal::Left, TextStyle::Horizontal::Center,
                                                  TextStyle::Horizontal::Right};
    constexpr TextStyle::Vertical rows[3] = {TextStyle::Vertical::Top, TextStyle::Vertical::Middle, TextStyle::Vertical::Bottom};
    // Anchor 5, for example, is column 2 and row 1: right, middle. The clamps keep an out-of-range
    // value inside the arrays.
    style.horizontal = columns[std::clamp(anchor % 3, 0, 2)];
    style.vertical = rows[std::clamp(anchor / 3, 0, 2)];
    return style;
}

SpriteStyle SpriteStyleOf(const Image& image, const Placement& place, Color color, float pixelsPerUnit) {
    SpriteStyle style;
    style.tint = color;
    style.angle = place.angle;
    style.flipX = place.flipX;
    style.preserveAspect = image.preserveAspect;
    if (image.type == Image::Type::Filled) {
        style.fill = FillOf(image.fillMethod);
        style.fillAmount = image.ClampedFillAmount();
        style.fillOrigin = image.fillOrigin;
        style.fillClockwise = image.fillClockwise;
    }
    if (image.type == Image::Type::Sliced) {
        // A picture pixel of the borders is a canvas unit, whatever the rect's size.
        style.sliced = true;
        // At 1.5 pixels per unit and a multiplier of 2, each border pixel of the picture takes
        // 0.75 screen pixels.
        style.borderScale = pixelsPerUnit / image.ClampedPixelsPerUnitMultiplier();
    }
    if (const auto* g = image.GetComponent<Gradient>(); g && g->enabled()) {
        style.gradient = g->direction == Gradient::Direction::Vertical ? SpriteGradient::Vertical : SpriteGradient::Horizontal;
        style.gradientStart = g->startColor;
        style.gradientEnd = g->endColor;
    }
    return style;
}

// The largest size up to the authored one at which the line fits the width. Measured once per
// text and scale: a steady label costs nothing more.
float FittedSize(Canvas2D& canvas, const Text& text, const TextStyle& style, float pixelsPerUnit, float width) {
    // The cached width is the one at the authored size. The rect's width is no part of the key
    // because it is compared afresh below, so resizing the rect costs no new measurement.
    Text::FitCache& fit = text.fitted;
    if (fit.text != text.text || fit.pixelsPerUnit != pixelsPerUnit || fit.size != style.size) {
        fit.text = text.text;
        fit.pixelsPerUnit = pixelsPerUnit;
        fit.size = style.size;
        fit.width = canvas.MeasureText(text.text, style).x;
    }
    if (!(fit.width > width) || !(width > 0)) return style.size;
    const float least = static_cast<float>(text.resizeTextMinSize) * pixelsPerUnit;
    // Width is taken to grow in proportion to size: 300 pixels wide at size 40 in a rect of 200
    // gives 26.67, floored to 26. The minimum size wins even if the line then sticks out.
    return std::max(least, std::floor(style.size * width / fit.width));
}

// Draws one copy at the given place and colour, so the outline and the graphic itself share it. A
// graphic that is neither image nor text draws nothing.
void DrawGraphicAt(Canvas2D& canvas, Graphic& graphic, RectTransform& rt, const Placement& place, Color color) {
    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        canvas.DrawSprite(image->sprite, place.rect, SpriteStyleOf(*image, place, color, rt.PixelsPerUnit()));
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
        TextStyle style = TextStyleOf(*text, rt.PixelsPerUnit(), color);
        if (text->resizeTextForBestFit) style.size = FittedSize(canvas, *text, style, rt.PixelsPerUnit(), place.rect.width);
        canvas.DrawText(text->text, place.rect, style);
    }
}

void DrawGraphic(Canvas2D& canvas, Graphic& graphic) {
    RectTransform* rt = graphic.rectTransform();
    Placement place;
    if (!rt || !Place(*rt, place)) return;
    const Color color = graphic.DrawColor();
    const auto* outline = graphic.GetComponent<Outline>();
    const bool outlined = outline && outline->enabled();
    // A fully transparent graphic is still drawn when its outline ignores the graphic's alpha, as
    // the outline then shows by itself.
    if (!(color.a > 0) && !(outlined && !outline->useGraphicAlpha)) return;

    const auto clip = UI::Layout::ClipRectOf(graphic.gameObject());
    // The pop at the end must match this push, so no return may come between them.
    if (clip) canvas.PushClip({clip->x, clip->y, clip->w, clip->h});
    if (outlined) {
        // The graphic four times in the outline's colour, offset to each diagonal, under itself.
        Color effect = outline->effectColor;
        // A half transparent graphic with an outline alpha of 0.5 gets an outline of 0.25.
        if (outline->useGraphicAlpha) effect.a *= color.a;
        const float ppu = rt->PixelsPerUnit();
        const float dx = outline->effectDistance.x * ppu, dy = outline->effectDistance.y * ppu;
        // All four sign pairs are used, so the sign of effectDistance makes no difference to the
        // result.
        for (const auto& [sx, sy] : {std::pair{1.f, 1.f}, {1.f, -1.f}, {-1.f, 1.f}, {-1.f, -1.f}}) {
            Placement shifted = place;
            shifted.rect.x += dx * sx;
            shifted.rect.y += dy * sy;
            DrawGraphicAt(canvas, graphic, *rt, shifted, effect);
        }
    }
    DrawGraphicAt(canvas, graphic, *rt, place, color);
    if (clip) canvas.PopClip();
}

}  // namespace

// The screen size is settled before anything is placed, because the off-screen test reads it.
// BeginFrame clears the surface, so it has to precede all drawing. Without a main camera the frame
// is black and the sprites are skipped, but canvases that need no camera still appear.
void SceneRenderer::Draw(Canvas2D& canvas) {
    // The drawing surface is the screen, whatever the game was told before.
    if (Screen::width() != canvas.Width() || Screen::height() != canvas.Height())
        Screen::SetSize(canvas.Width(), canvas.Height());
    const Camera* camera = Camera::main();
    canvas.BeginFrame(camera ? camera->backgroundColor : Color::black());
    if (camera) DrawBoard(canvas, *camera);
    UI::Layout::Rebuild();
    for (Canvas* root : UI::Layout::CanvasesInDrawOrder()) {
        // Without a camera a world-space canvas has nowhere to be.
        if (root->renderMode == Canvas::RenderMode::WorldSpace && !root->eventCamera()) continue;
        for (Graphic* graphic : UI::Layout::GraphicsInDrawOrder(*root)) DrawGraphic(canvas, *graphic);
    }
}

}  // namespace engine
