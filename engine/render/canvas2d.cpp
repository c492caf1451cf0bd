/*
 * Draws shapes, sprites and text through an SDL renderer bound to a window or to an offscreen
 * surface, and reads the result back as pixels. Callers give rectangles with y up; these are
 * flipped against the surface height, which BeginFrame refreshes, so it comes before the frame's
 * draws and Present after them. Sprites load on first use and stay for the canvas's life, while
 * fonts and rendered texts live in bounded caches. The drawing calls share one clip stack and
 * return early when its top is empty.
 */
#include "engine/render/canvas2d.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/log.h"
#include "engine/render/font_files.h"
#include "engine/render/lru_cache.h"
#include "engine/render/pixel_grid.h"
#include "engine/render/shapes.h"
#include "engine/render/sprite_catalogue.h"

namespace engine {

namespace {

// One deleter serves the four SDL handle types through overloads. unique_ptr skips it for null, so
// a failed create call can be stored directly and tested afterwards.
struct SdlDelete {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDelete>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDelete>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDelete>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDelete>;

constexpr int EmojiStrike = 109;  // Noto Color Emoji carries this one bitmap size only
constexpr std::size_t TextCacheLimit = 512;
constexpr std::size_t FontCacheLimit = 24;
constexpr int MaxTextPixels = 400;
constexpr int MaxSurfaceSide = 16384;
// Halving stops once the shorter side would drop below this. A 64x32 picture gets levels 64x32,
// 32x16 and 16x8, because 8 / 2 = 4 is too small.
constexpr int SmallestMip = 8;
constexpr Color Placeholder = Color::Hex(0xFF00FF);

float Finite(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }

// Maps 0..1 to a byte, rounding to nearest: 0.5 gives 127.5 and so 128. Values outside the range
// are clamped before lround, so infinities cannot reach the cast.
Uint8 Channel(float v) {
    if (!(v > 0)) return 0;  // NaN too
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.f));
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Rounds within [lo, hi]. NaN fails the first comparison and gives lo, and huge values are cut to
// hi before the conversion to int could overflow.
int ToPixelCount(float v, int lo, int hi) {
    if (!(v > static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(std::lround(v));
}

struct FontKey {
    bool bold;
    int pixels;
    bool operator==(const FontKey&) const = default;
};
struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const noexcept {
        // The low bit carries the weight, so different keys give different integers: 12 pixels
        // regular is 24, 12 pixels bold is 25.
        return std::hash<int>()(k.pixels * 2 + static_cast<int>(k.bold));
    }
};

// Everything that changes the rendered pixels must be in this key. Opacity is deliberately absent:
// text is rendered opaque and faded when drawn, so a fade reuses one texture instead of filling
// the cache.
struct TextKey {
    std::string text;
    int pixels;
    bool bold;
    std::uint32_t rgb;
    int wrap;
    int align;
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const noexcept {
        std::size_t h = std::hash<std::string>()(k.text);
        for (const std::size_t v : {static_cast<std::size_t>(k.pixels), static_cast<std::size_t>(k.bold),
                                    static_cast<std::size_t>(k.rgb), static_cast<std::size_t>(k.wrap),
                                    static_cast<std::size_t>(k.align)})
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return h;
    }
};

struct SizedTexture {
    TexturePtr texture;
    int width = 0;
    int height = 0;
};

struct RenderedText {
    SizedTexture picture;
    // Kept beside the picture because the font that made it may have left its own cache by the
    // time the text is drawn again.
    int lineSkip = 0;
};

struct SpriteTextures {
    std::vector<SizedTexture> levels;  // full size first, each next one half as big
    Color tint = Color::white();
    bool glyph = false;
    // Measured in pixels of the full-size level, whichever level is finally drawn.
    SpriteBorder border;
};

// ---- Pixels ----

Uint32 ReadPixel(const SDL_Surface* s, int x, int y) {
    // Rows are stepped by pitch in bytes, since SDL may pad them beyond width * 4. The surface
    // must have a 32-bit format and be locked by the caller.
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
}

// The surface as ARGB8888 pixels.
PixelGrid GridOf(SDL_Surface* loaded) {
    PixelGrid grid;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    // An empty grid is the failure signal, which UploadLevels turns into an empty list of levels.
    if (!argb || SDL_LockSurface(argb.get()) != 0) return grid;
    grid.width = argb->w;
    grid.height = argb->h;
    grid.pixels.reserve(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height));
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) grid.pixels.push_back(ReadPixel(argb.get(), x, y));
    SDL_UnlockSurface(argb.get());
    return grid;
}

// Copies the surface into a texture; the caller still owns the surface. On failure the texture is
// null and both sizes stay 0.
SizedTexture Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SizedTexture t;
    t.texture.reset(SDL_CreateTextureFromSurface(renderer, surface));
    if (!t.texture) return t;
    SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture.get(), SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
    return t;
}

std::vector<SizedTexture> UploadLevels(SDL_Renderer* renderer, SDL_Surface* loaded) {
    std::vector<SizedTexture> levels;
    PixelGrid level = GridOf(loaded);
    if (level.pixels.empty()) return levels;
    // Must run before the loop: the full-size level and every halved one are then made from the
    // adjusted pixels.
    BleedIntoTransparent(level);
    for (;;) {
        // This surface only borrows the pixels in level. Creating the texture copies them, so
        // level can be replaced at the end of the round.
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(level.pixels.data(), level.width, level.height, 32,
                                                              level.width * 4, SDL_PIXELFORMAT_ARGB8888));
        SizedTexture t = surface ? Upload(renderer, surface.get()) : SizedTexture{};
        // A failure further down keeps the larger levels already uploaded, so the sprite still
        // draws. Only a failure on the first leaves the list empty.
        if (!t.texture) break;
        levels.push_back(std::move(t));
        if (std::min(level.width, level.height) / 2 < SmallestMip) break;
        level = HalfSize(level);
    }
    return levels;
}

// ---- Geometry (surface pixels, y down) ----

using Shapes::Path;

SDL_FPoint ToPoint(Vector2 v) { return {v.x, v.y}; }

SDL_Vertex Vertex(SDL_FPoint p, SDL_Color c, SDL_FPoint uv = {0, 0}) { return {p, c, uv}; }

// A convex polygon with a one-pixel soft edge: SDL draws triangles without antialiasing.
void FillConvex(SDL_Renderer* renderer, const Path& raw, SDL_Color color) {
    const Path path = Shapes::WithoutRepeats(raw);
    const std::size_t n = path.size();
    if (n < 3 || color.a == 0) return;
    const Path offsets = Shapes::MiterOffsets(path);
    Vector2 centre;
    for (const Vector2 p : path) centre += p;
    centre = centre / static_cast<float>(n);
    SDL_Color clear = color;
    clear.a = 0;
    std::vector<SDL_Vertex> v;
    v.reserve(2 * n + 1);
    v.push_back(Vertex(ToPoint(centre), color));
    // The inner ring lies half a pixel inside the path in full colour and the outer ring half a
    // pixel outside with zero alpha. Opacity thus fades across one pixel centred on the true edge,
    // and the shape keeps its size.
    for (std::size_t i = 0; i < n; ++i) v.push_back(Vertex(ToPoint(path[i] - offsets[i] * 0.5f), color));
    for (std::size_t i = 0; i < n; ++i) v.push_back(Vertex(ToPoint(path[i] + offsets[i] * 0.5f), clear));
    std::vector<int> idx;
    idx.reserve(9 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // Vertex 0 is the centre, 1..n the inner ring and n+1..2n the outer one. The modulo closes
        // the shape: with n = 4 and i = 3, a = 4, b = 1, oa = 8 and ob = 5. Each side adds one
        // triangle of the body and two of the soft edge.
        const int a = static_cast<int>(1 + i), b = static_cast<int>(1 + (i + 1) % n);
        const int oa = a + static_cast<int>(n), ob = b + static_cast<int>(n);
        idx.insert(idx.end(), {0, a, b, a, oa, b, b, oa, ob});
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// A closed convex outline of the given width centred on the path, soft on both edges.
void StrokeConvex(SDL_Renderer* renderer, const Path& raw, float thickness, SDL_Color color) {
    const Path path = Shapes::WithoutRepeats(raw);
    const std::size_t n = path.size();
    if (n < 2 || color.a == 0 || !(thickness > 0)) return;
    // A line thinner than a pixel cannot get narrower on screen, so it gets fainter instead:
    // thickness 0.5 halves the alpha.
    if (thickness < 1) color.a = static_cast<Uint8>(static_cast<float>(color.a) * thickness);
    // Distance from the path to where the full colour ends; a one-pixel fade follows on each side.
    // Thickness 3 gives body 1, with the fade running from 1 to 2, so half opacity falls at 1.5
    // and the line looks 3 wide.
    const float body = std::max(0.f, thickness / 2 - 0.5f);
    const Path offsets = Shapes::MiterOffsets(path);
    SDL_Color clear = color;
    clear.a = 0;
    std::vector<SDL_Vertex> v;
    v.reserve(4 * n);
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back(Vertex(ToPoint(path[i] + offsets[i] * (body + 1)), clear));
        v.push_back(Vertex(ToPoint(path[i] + offsets[i] * body), color));
        v.push_back(Vertex(ToPoint(path[i] - offsets[i] * body), color));
        v.push_back(Vertex(ToPoint(path[i] - offsets[i] * (body + 1)), clear));
    }
    std::vector<int> idx;
    idx.reserve(18 * n);
    for (std::size_t i = 0; i < n; ++i) {
        const int a = static_cast<int>(4 * i), b = static_cast<int>(4 * ((i + 1) % n));
        // Each path point owns four vertices from the outer clear edge to the inner clear edge.
        // The three bands between them are fade, body and fade, joined to the next point's four;
        // the last point joins the first.
        for (int ring = 0; ring < 3; ++ring) idx.insert(idx.end(), {a + ring, a + ring + 1, b + ring, b + ring, a + ring + 1, b + ring + 1});
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Turns p about centre. At 90 degrees a point one pixel to the right of the centre lands one pixel
// above it. An angle of exactly 0 returns the point untouched, without rounding errors.
SDL_FPoint Rotate(SDL_FPoint p, SDL_FPoint centre, float degreesCcw) {
    if (degreesCcw == 0) return p;
    const float a = degreesCcw * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    // y points down on the surface, so a counter-clockwise turn on screen is this way round.
    return {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
}

// Sprites drawn as triangles: pies, gradients. (u, v) is the unit square of dst with v up.
struct QuadMapper {
    SDL_FRect dst;
    // Held by reference, so a mapper must not outlive the style it was built from; here each one
    // lives for a single draw call.
    const SpriteStyle& style;
    Color tint;

    SDL_Vertex At(float u, float v) const { return At(u, v, u, v); }
    // The point (u, v) of dst showing the picture's point (tu, tv).
    SDL_Vertex At(float u, float v, float tu, float tv) const {
        // The pivot is the middle of dst even when only part of it is drawn, so a partly filled
        // sprite turns in place with the whole.
        const SDL_FPoint centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
        const float angle = Finite(style.angle);
        SDL_FPoint p = Rotate({dst.x + u * dst.w, dst.y + (1 - v) * dst.h}, centre, angle);
        // Upright shapes on whole pixels: SDL snaps triangle corners to half pixels, and tiles
        // whose shared edge rounds two ways would let the background show between them.
        if (std::fabs(std::remainder(angle, 360.f)) < 0.01f) p = {std::round(p.x), std::round(p.y)};
        // SDL's texture v runs downwards, hence 1 - tv for an upright picture. Flips change only
        // the texture point, so the position, the fill direction and the gradient stay where they
        // are.
        const SDL_FPoint uv{style.flipX ? 1 - tu : tu, style.flipY ? tv : 1 - tv};
        Color c = tint;
        if (style.gradient != SpriteGradient::None) {
            const float k = style.gradient == SpriteGradient::Vertical ? 1 - v : u;  // from the top, or the left
            c = c * Color::Lerp(style.gradientStart, style.gradientEnd, k);
        }
        return Vertex(p, ToSdl(c), uv);
    }
};

void DrawPie(SDL_Renderer* renderer, SDL_Texture* texture, const QuadMapper& map, float amount) {
    const Path outline = Shapes::Pie(map.style.fill, map.style.fillOrigin, map.style.fillClockwise, amount);
    std::vector<SDL_Vertex> verts;
    for (const Vector2 p : outline) verts.push_back(map.At(p.x, p.y));
    std::vector<int> idx;
    // A triangle fan around the first outline point, so every other point must be visible from it.
    // Six points give four triangles.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer, texture, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

// The same fractions choose the place in dst and the part of the picture, so a partial quad
// reveals the picture rather than squeezing it.
void DrawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const QuadMapper& map, float u0, float v0, float u1, float v1) {
    const SDL_Vertex verts[4] = {map.At(u0, v0), map.At(u0, v1), map.At(u1, v1), map.At(u1, v0)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, verts, 4, idx, 6);
}

// Cuts of one axis of a sliced sprite: where the borders end, as fractions of the drawn size
// (pos) and of the picture (tex). Borders wider than the rect together shrink to fit it.
struct SliceCuts {
    float pos[4];
    float tex[4];
};

// Borders scale on screen but not in the picture. With drawn 100, picture 30, borders 10 and 10
// and scale 2, pos is 0, 0.2, 0.8, 1 and tex is 0, 1/3, 2/3, 1. With drawn 30 the two 20s shrink
// to 15 each and the middle vanishes. Both drawn and picture must be above 0, as they are
// divisors.
SliceCuts CutAxis(float drawn, float picture, float lowBorder, float highBorder, float scale) {
    float lo = lowBorder * scale, hi = highBorder * scale;
    if (lo + hi > drawn && lo + hi > 0) {
        const float k = drawn / (lo + hi);
        lo *= k;
        hi *= k;
    }
    return {{0, lo / drawn, 1 - hi / drawn, 1}, {0, lowBorder / picture, 1 - highBorder / picture, 1}};
}

void DrawNineSlice(SDL_Renderer* renderer, SDL_Texture* texture, const QuadMapper& map, const SliceCuts& across,
                   const SliceCuts& up) {
    // The nine cells share a 4x4 grid of vertices. Neighbours therefore meet at identical, equally
    // rounded points and leave no seams.
    SDL_Vertex verts[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) verts[j * 4 + i] = map.At(across.pos[i], up.pos[j], across.tex[i], up.tex[j]);
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Corners of one cell, going round from its low u, low v corner: the middle cell (i =
            // 1, j = 1) has 5, 6, 10 and 9. Two triangles each for nine cells fill the 54 indices.
            const int a = j * 4 + i, b = a + 1, c = a + 5, d = a + 4;
            for (const int k : {a, d, c, a, c, b}) idx[n++] = k;
        }
    }
    SDL_RenderGeometry(renderer, texture, verts, 16, idx, n);
}

struct TtfSession {
    // Initialised before the constructor body runs, which is why the body can test it. The
    // destructor tests it too, so TTF_Quit only answers a successful TTF_Init.
    bool ok = TTF_Init() == 0;
    TtfSession() {
        if (!ok) Debug::LogError(std::string("Text is off: ") + TTF_GetError());
    }
    ~TtfSession() {
        if (ok) TTF_Quit();
    }
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

}  // namespace

struct Canvas2D::Impl {
    // Declared first, so it ends last: fonts close before TTF_Quit, textures before the renderer.
    TtfSession ttf;
    // Stands before the renderer so that it is freed after it: the software renderer draws into
    // this memory without owning it.
    SurfacePtr target;  // offscreen canvases only
    // Not owned, and must outlive the canvas. Null means offscreen, which is how Present tells the
    // two kinds apart.
    SDL_Window* window = nullptr;
    RendererPtr renderer;
    int width = 0;  // surface pixels
    int height = 0;
    SpriteCatalogue catalogue;
    FontPtr emoji;
    // Set on the first attempt, so a missing emoji font is not looked for again with each glyph.
    bool emojiTried = false;
    LruCache<FontKey, FontPtr, FontKeyHash> fonts{FontCacheLimit};
    LruCache<TextKey, RenderedText, TextKeyHash> texts{TextCacheLimit};
    std::unordered_map<std::string, SpriteTextures> sprites;  // a failed load stays, empty
    std::unordered_set<std::string> reported;
    // Each entry is already intersected with the one beneath it, so the top alone is the effective
    // clip and popping restores the previous one.
    std::vector<SDL_Rect> clips;
    bool clippedAway = false;  // the clip is empty: SDL would read an empty rect as no clip at all

    void ReportOnce(const std::string& key, const std::string& message) {
        if (reported.insert(key).second) Debug::LogWarning(message);
    }

    // If the query fails, the last known size stays in use.
    void Refit() {
        int w = 0, h = 0;
        if (SDL_GetRendererOutputSize(renderer.get(), &w, &h) != 0) return;
        width = w;
        height = h;
    }

    // SDL counts rows from the top.
    SDL_FRect ToSurface(DrawRect r) const { return {r.x, static_cast<float>(height) - r.y - r.height, r.width, r.height}; }

    // The returned font belongs to the cache and may be closed when a later insertion evicts it,
    // so use it at once and do not keep it. Null means no usable font, reported once per cause.
    TTF_Font* Font(bool bold, int pixels) {
        const FontKey key{bold, pixels};
        if (FontPtr* f = fonts.Find(key)) return f->get();
        const FontFiles& files = FontFiles::Located();
        // Without a bold file, bold text falls back to the regular one.
        const std::string& file = bold && !files.bold.empty() ? files.bold : files.regular;
        if (!ttf.ok || file.empty()) {
            ReportOnce("font:", "No font for text: install fonts-dejavu-core");
            return nullptr;
        }
        FontPtr font(TTF_OpenFont(file.c_str(), pixels));
        if (!font) {
            ReportOnce("font:" + file, "Could not open " + file + ": " + TTF_GetError());
            return nullptr;
        }
        return fonts.Insert(key, std::move(font)).get();
    }

    // Renders at the one size the emoji font offers; the sprite's smaller levels and the renderer
    // do the scaling. White leaves the colouring to the tint applied when drawing.
    SurfacePtr RenderGlyph(const std::string& glyph) {
        if (!emojiTried) {
            emojiTried = true;
            const std::string& file = FontFiles::Located().emoji;
            if (ttf.ok && !file.empty()) emoji.reset(TTF_OpenFont(file.c_str(), EmojiStrike));
            if (!emoji) ReportOnce("emoji:", "No emoji font: install fonts-noto-color-emoji");
        }
        if (!emoji) return nullptr;
        return SurfacePtr(TTF_RenderUTF8_Blended(emoji.get(), glyph.c_str(), SDL_Color{255, 255, 255, 255}));
    }

    // The sprite's textures, loaded on first use; null when it cannot be drawn.
    const SpriteTextures* Sprite(const std::string& id) {
        if (const auto it = sprites.find(id); it != sprites.end()) return it->second.levels.empty() ? nullptr : &it->second;
        SpriteTextures entry;
        const SpriteLook* look = catalogue.Find(id);
        if (!look) {
            ReportOnce("sprite:" + id, "Sprite \"" + id + "\" is not in sprites.json");
        } else {
            SurfacePtr surface = look->glyph.empty() ? SurfacePtr(IMG_Load(look->file.c_str())) : RenderGlyph(look->glyph);
            if (surface) entry.levels = UploadLevels(renderer.get(), surface.get());
            if (entry.levels.empty())
                ReportOnce("sprite:" + id, "Sprite \"" + id + "\" could not be drawn: " + std::string(SDL_GetError()));
            entry.tint = look->tint;
            entry.glyph = !look->glyph.empty();
            entry.border = look->border;
        }
        // Failures are stored as well, so a bad sprite is not read from disk again every frame.
        // unordered_map keeps its elements in place when it grows, so the returned pointer
        // survives later loads.
        const auto& stored = sprites.emplace(id, std::move(entry)).first->second;
        return stored.levels.empty() ? nullptr : &stored;
    }

    void DrawSliced(const SpriteTextures& sprite, SDL_FRect dst, const SpriteStyle& style) {
        const Color tint = sprite.tint * style.tint;
        if (!(tint.a > 0)) return;
        const SizedTexture& full = sprite.levels.front();
        const float scale = std::isfinite(style.borderScale) && style.borderScale > 0 ? style.borderScale : 1.f;
        // The corners are what must look crisp: the smallest level still as big as they are drawn.
        const SizedTexture* level = &full;
        // Levels run from large to small, so the last match is the smallest that suffices. A
        // 128-wide picture at scale 0.4 needs 51.2 pixels and gets the 64-wide level. Above scale
        // 1 nothing matches and the full size stays.
        for (const SizedTexture& l : sprite.levels)
            if (static_cast<float>(l.width) >= static_cast<float>(full.width) * scale) level = &l;
        const float w = static_cast<float>(full.width), h = static_cast<float>(full.height);
        const SpriteBorder& b = sprite.border;
        // The low border may take at most the whole picture and the high one only what remains:
        // left 20 and right 20 on a 32-wide picture become 20 and 12. For the vertical axis the
        // low end is the bottom, since v points up.
        const SliceCuts across = CutAxis(dst.w, w, std::min(b.left, w), std::min(b.right, w - std::min(b.left, w)), scale);
        const SliceCuts up = CutAxis(dst.h, h, std::min(b.bottom, h), std::min(b.top, h - std::min(b.bottom, h)), scale);
        SDL_Texture* texture = level->texture.get();
        // The plain path in DrawSprite leaves its tint set on the texture. Here the vertices carry
        // the tint, so a leftover would be multiplied in twice.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        DrawNineSlice(renderer.get(), texture, QuadMapper{dst, style, tint}, across, up);
    }

    // Must follow every change to the clip stack. An empty top is not passed to SDL but recorded
    // in the flag that the drawing methods check first.
    void ApplyClip() {
        clippedAway = !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0);
        if (clips.empty() || clippedAway) SDL_RenderSetClipRect(renderer.get(), nullptr);
        else SDL_RenderSetClipRect(renderer.get(), &clips.back());
    }
};

std::uint32_t Snapshot::At(int x, int y) const {
    // Points outside the picture read as 0, the same value as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

// Gives rows from the top with each pixel packed as RGBA8888, the layout Capture produces, so the
// two can be compared value by value. Any failure gives nullopt without logging.
std::optional<Snapshot> Snapshot::LoadPng(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) return std::nullopt;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    Snapshot s;
    s.width = rgba->w;
    s.height = rgba->h;
    s.pixels.reserve(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height));
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) s.pixels.push_back(ReadPixel(rgba.get(), x, y));
    SDL_UnlockSurface(rgba.get());
    return s;
}

std::unique_ptr<Canvas2D> Canvas2D::CreateOffscreen(int pixelWidth, int pixelHeight) {
    if (pixelWidth < 1 || pixelHeight < 1 || pixelWidth > MaxSurfaceSide || pixelHeight > MaxSurfaceSide) {
        Debug::LogError("Picture size out of range: " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->target.reset(SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (impl->target) impl->renderer.reset(SDL_CreateSoftwareRenderer(impl->target.get()));
    // One check covers both steps, as a failed surface leaves the renderer null too.
    if (!impl->renderer) {
        Debug::LogError(std::string("No software renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Canvas2D>(std::move(impl));
}

std::unique_ptr<Canvas2D> Canvas2D::CreateForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    impl->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Without a working accelerated renderer, drawing falls back to software, which is requested
    // without vsync.
    if (!impl->renderer) impl->renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!impl->renderer) {
        Debug::LogError(std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<Canvas2D>(std::move(impl));
}

// Needs an Impl with a live renderer, which both factories ensure. Refit makes Width and Height
// valid before the first BeginFrame.
Canvas2D::Canvas2D(std::unique_ptr<Impl> implementation) : impl(std::move(implementation)) {
    SDL_SetRenderDrawBlendMode(impl->renderer.get(), SDL_BLENDMODE_BLEND);
    impl->catalogue = SpriteCatalogue::Load();
    impl->Refit();
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Canvas2D::~Canvas2D() = default;

int Canvas2D::Width() const { return impl->width; }
int Canvas2D::Height() const { return impl->height; }

void Canvas2D::BeginFrame(Color clear) {
    // The size comes first because the y flip and the outermost clip of the coming draws depend on
    // it. Clips left from the previous frame are then dropped.
    impl->Refit();
    impl->clips.clear();
    impl->ApplyClip();
    const SDL_Color c = ToSdl(clear);
    // The alpha of the clear colour is ignored: a frame starts opaque.
    SDL_SetRenderDrawColor(impl->renderer.get(), c.r, c.g, c.b, 255);
    SDL_RenderClear(impl->renderer.get());
}

void Canvas2D::Present() {
    // An offscreen canvas has nothing to show, but SDL batches its commands; the flush makes them
    // reach the target surface.
    if (impl->window) SDL_RenderPresent(impl->renderer.get());
    else SDL_RenderFlush(impl->renderer.get());
}

void Canvas2D::FillRoundedRect(DrawRect rect, float radius, Color color) {
    if (impl->clippedAway || !(rect.width > 0) || !(rect.height > 0)) return;
    const SDL_FRect r = impl->ToSurface(rect);
    FillConvex(impl->renderer.get(), Shapes::RoundedRect(r.x, r.y, r.w, r.h, radius), ToSdl(color));
}

void Canvas2D::StrokeRoundedRect(DrawRect rect, float radius, float thickness, Color color) {
    if (impl->clippedAway || !(rect.width > 0) || !(rect.height > 0) || !(thickness > 0)) return;
    const float t = std::min(thickness, std::min(rect.width, rect.height) / 2);
    // The outline's outer edge sits on the rect.
    const DrawRect centreLine{rect.x + t / 2, rect.y + t / 2, rect.width - t, rect.height - t};
    const SDL_FRect r = impl->ToSurface(centreLine);
    // The path runs t / 2 inside the rect, so its radius shrinks by as much: radius 8 with t = 2
    // uses 7, and the outer corner comes out at 8.
    StrokeConvex(impl->renderer.get(), Shapes::RoundedRect(r.x, r.y, r.w, r.h, std::max(0.f, radius - t / 2)), t, ToSdl(color));
}

void Canvas2D::FillPolygon(std::span<const Vector2> convexPoints, Color color) {
    if (impl->clippedAway) return;
    Path path;
    for (const Vector2 p : convexPoints) {
        // One bad point drops the whole polygon, since leaving it out would draw a different
        // shape.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        path.push_back({p.x, static_cast<float>(impl->height) - p.y});
    }
    FillConvex(impl->renderer.get(), path, ToSdl(color));
}

// Asks only the catalogue and loads nothing, so a known sprite can still turn out to be
// undrawable.
bool Canvas2D::KnowsSprite(const std::string& id) const { return impl->catalogue.Find(id) != nullptr; }

void Canvas2D::DrawSprite(const std::string& id, DrawRect rect, const SpriteStyle& style) {
    if (impl->clippedAway || !(rect.width > 0) || !(rect.height > 0)) return;
    // fillAmount counts only when a fill is chosen. NaN and infinities become 0, so nothing is
    // drawn. A full amount of 1 clears the three flags below and takes the unfilled path.
    const float amount = style.fill == SpriteFill::None ? 1.f : Mathf::Clamp01(Finite(style.fillAmount));
    if (amount <= 0) return;
    SDL_FRect dst = impl->ToSurface(rect);
    const bool horizontal = style.fill == SpriteFill::Horizontal && amount < 1;
    const bool vertical = style.fill == SpriteFill::Vertical && amount < 1;
    const bool pie = !horizontal && !vertical && style.fill != SpriteFill::None && amount < 1;
    const auto triangles = [&](SDL_Texture* texture, SDL_FRect box, Color tint) {
        const QuadMapper map{box, style, tint};
        if (pie) return DrawPie(impl->renderer.get(), texture, map, amount);
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        // Origin 1 starts at the right, or at the top for a vertical fill; other values start at
        // the left or bottom. An amount of 0.25 from the right covers u from 0.75 to 1.
        if (horizontal && style.fillOrigin == 1) u0 = 1 - amount;
        else if (horizontal) u1 = amount;
        if (vertical && style.fillOrigin == 1) v0 = 1 - amount;
        else if (vertical) v1 = amount;
        DrawQuad(impl->renderer.get(), texture, map, u0, v0, u1, v1);
    };
    // A plain rectangle is triangles of colour: a stretched one-pixel texture would vanish
    // under a clip, which SDL applies to the source in whole pixels.
    if (id.empty()) return triangles(nullptr, dst, style.tint);

    const SpriteTextures* sprite = impl->Sprite(id);
    if (!sprite) {
        // A missing sprite shows as a centred square with the shorter side of the rect. It is
        // built from rect, not dst, because FillRoundedRect does the y flip itself.
        const float side = std::min(rect.width, rect.height);
        const Vector2 c = rect.Center();
        FillRoundedRect({c.x - side / 2, c.y - side / 2, side, side}, side * 0.2f, Placeholder);
        return;
    }
    const SizedTexture& full = sprite->levels.front();
    // Slicing needs borders and no fill; otherwise the sprite is stretched or fitted as usual.
    if (style.sliced && style.fill == SpriteFill::None && !sprite->border.IsZero())
        return impl->DrawSliced(*sprite, dst, style);
    if (sprite->glyph || style.preserveAspect) {
        // The tighter axis decides: a 200x100 picture in a 100x100 box gets k = 0.5, is drawn
        // 100x50 and moves down 25. This must precede the choice of level, which uses the fitted
        // size.
        const float k = std::min(dst.w / static_cast<float>(full.width), dst.h / static_cast<float>(full.height));
        const float w = static_cast<float>(full.width) * k, h = static_cast<float>(full.height) * k;
        dst = {dst.x + (dst.w - w) / 2, dst.y + (dst.h - h) / 2, w, h};
    }
    const Color tint = sprite->tint * style.tint;
    if (!(tint.a > 0)) return;
    // The smallest level still at least as big as the picture on the surface.
    const SizedTexture* level = &full;
    for (const SizedTexture& l : sprite->levels)
        if (static_cast<float>(l.width) >= dst.w && static_cast<float>(l.height) >= dst.h) level = &l;
    SDL_Texture* texture = level->texture.get();
    if (pie || style.gradient != SpriteGradient::None) {
        // Vertex colours carry the tint here; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        return triangles(texture, dst, tint);
    }

    SDL_Rect src{0, 0, level->width, level->height};
    SDL_FRect part = dst;
    if (horizontal) {
        const bool fromRight = style.fillOrigin == 1;
        part.w = dst.w * amount;
        if (fromRight) part.x = dst.x + dst.w - part.w;
        // At least one source pixel, because a tiny amount would round to an empty source: 0.001
        // of 64 gives 0.
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(level->width) * amount)));
        // With width 64 and amount 0.25 from the right, src.w is 16 and src.x is 48; flipped,
        // src.x stays 0.
        if (fromRight != style.flipX) src.x = level->width - src.w;  // a flipped picture shows its other end there
    } else if (vertical) {
        const bool fromTop = style.fillOrigin == 1;
        part.h = dst.h * amount;
        if (!fromTop) part.y = dst.y + dst.h - part.h;
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(level->height) * amount)));
        // The test is the reverse of the horizontal one because rows count from the top: an
        // unflipped fill from the bottom needs the last rows of the picture.
        if (fromTop == style.flipY) src.y = level->height - src.h;
    }
    // Turn about the centre of the whole rect, not of the visible part.
    const SDL_FPoint centre{dst.w / 2 - (part.x - dst.x), dst.h / 2 - (part.y - dst.y)};
    const int flip = (style.flipX ? SDL_FLIP_HORIZONTAL : 0) | (style.flipY ? SDL_FLIP_VERTICAL : 0);
    const SDL_Color color = ToSdl(tint);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    // SDL turns clockwise for positive angles; the minus sign matches the counter-clockwise turn
    // of the triangle path.
    SDL_RenderCopyExF(impl->renderer.get(), texture, &src, &part, -Finite(style.angle), &centre,
                      static_cast<SDL_RendererFlip>(flip));
}

void Canvas2D::DrawText(std::string_view text, DrawRect rect, const TextStyle& style) {
    if (impl->clippedAway || !(style.size > 0) || !(rect.width >= 0) || !(rect.height >= 0)) return;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
    const SDL_Color color = ToSdl(style.color);
    if (color.a == 0) return;
    const int pixels = ToPixelCount(style.size, 1, MaxTextPixels);
    // Rounded down so that lines do not wrap wider than the box. A wrap of 0 makes SDL_ttf break
    // only at newlines, and lets boxes of different widths share one cached picture.
    const int wrap = style.wrap ? ToPixelCount(std::floor(rect.width), 1, MaxSurfaceSide) : 0;
    const int align = static_cast<int>(style.horizontal);
    TextKey key{std::string(text), pixels, style.bold, (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b, wrap, align};
    RenderedText* cached = impl->texts.Find(key);
    if (!cached) {
        TTF_Font* font = impl->Font(style.bold, pixels);
        if (!font) return;
        constexpr int ttfAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
        // Alignment is a setting of the font, which other texts share through the cache, so it is
        // set before every render.
        TTF_SetFontWrappedAlign(font, ttfAlign[std::clamp(align, 0, 2)]);
        const SDL_Color opaque{color.r, color.g, color.b, 255};
        SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), opaque, static_cast<Uint32>(wrap)));
        if (!surface) {
            impl->ReportOnce("text:" + key.text, "Text could not be drawn: " + std::string(TTF_GetError()));
            return;
        }
        // The line skip is taken while the font is surely open. A failed upload is cached as a
        // null texture and skipped below, whereas a failed render is tried again on the next draw.
        cached = &impl->texts.Insert(key, {Upload(impl->renderer.get(), surface.get()), TTF_FontLineSkip(font)});
    }
    SDL_Texture* texture = cached->picture.texture.get();
    if (!texture) return;
    const SDL_FRect box = impl->ToSurface(rect);
    SDL_Rect src{0, 0, cached->picture.width, cached->picture.height};
    // The half pixel keeps rounding in the layout from costing a line. Text 80 high with line skip
    // 20 in a box 50 high keeps two whole lines, 40 pixels; one line stays even when the box is
    // lower than that.
    if (style.truncate && static_cast<float>(src.h) > box.h + 0.5f && cached->lineSkip > 0) {
        const int lines = std::max(1, static_cast<int>(box.h / static_cast<float>(cached->lineSkip)));
        src.h = std::min(src.h, lines * cached->lineSkip);
    }
    const float w = static_cast<float>(src.w), h = static_cast<float>(src.h);
    float x = box.x, y = box.y;
    // Left and top need no shift. Text larger than the box makes these offsets negative, so
    // centred text overhangs both sides equally.
    if (style.horizontal == TextStyle::Horizontal::Center) x += (box.w - w) / 2;
    if (style.horizontal == TextStyle::Horizontal::Right) x += box.w - w;
    if (style.vertical == TextStyle::Vertical::Middle) y += (box.h - h) / 2;
    if (style.vertical == TextStyle::Vertical::Bottom) y += box.h - h;
    // Whole pixels: text drawn between them turns blurry.
    const SDL_FRect dst{std::round(x), std::round(y), w, h};
    // Set on every draw, since texts that differ only in opacity share this texture. The colour is
    // already in its pixels.
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(impl->renderer.get(), texture, &src, &dst);
}

Vector2 Canvas2D::MeasureText(std::string_view text, const TextStyle& style) {
    if (!(style.size > 0)) return {};
    TTF_Font* font = impl->Font(style.bold, ToPixelCount(style.size, 1, MaxTextPixels));
    if (!font || text.empty()) return {};
    int widest = 0, lines = 0;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        const std::string line(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        // Empty lines count towards the height, including one after a final newline, so "a\n" is
        // two lines high.
        ++lines;
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

void Canvas2D::PushClip(DrawRect rect) {
    const SDL_FRect r = impl->ToSurface(rect);
    // Limiting the values keeps the conversion and the later subtraction within int; non-finite
    // ones become 0.
    const auto edge = [](float v) { return static_cast<int>(std::clamp(Finite(v), -1e6f, 1e6f)); };
    SDL_Rect clip{edge(std::floor(r.x)), edge(std::floor(r.y)), 0, 0};
    // The low edge rounds down and the high edge up, so partly covered pixels stay visible: x 10.4
    // with width 5.2 becomes 10 to 16, 6 pixels wide.
    clip.w = std::max(0, edge(std::ceil(r.x + r.w)) - clip.x);
    clip.h = std::max(0, edge(std::ceil(r.y + r.h)) - clip.y);
    const SDL_Rect surface{0, 0, impl->width, impl->height};
    const SDL_Rect& outer = impl->clips.empty() ? surface : impl->clips.back();
    SDL_Rect both{0, 0, 0, 0};
    // Without overlap an empty rect is still pushed, so each PushClip keeps its matching PopClip.
    if (!SDL_IntersectRect(&outer, &clip, &both)) both = {0, 0, 0, 0};
    impl->clips.push_back(both);
    impl->ApplyClip();
}

void Canvas2D::PopClip() {
    if (!impl->clips.empty()) impl->clips.pop_back();
    impl->ApplyClip();
}

// Reads the current render output, so for a window it belongs before Present, after which SDL no
// longer guarantees the back buffer. On failure the result has no pixels and size 0, because the
// sizes are set last.
Snapshot Canvas2D::Capture() {
    Snapshot s;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl->renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) return s;
    s.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    if (SDL_RenderReadPixels(impl->renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA8888, s.pixels.data(), w * 4) != 0) {
        Debug::LogError(std::string("Could not read the picture back: ") + SDL_GetError());
        s.pixels.clear();
        return s;
    }
    s.width = w;
    s.height = h;
    return s;
}

bool Canvas2D::SavePng(const std::filesystem::path& file) {
    Snapshot s = Capture();
    if (s.pixels.empty()) return false;
    // The surface borrows the snapshot's pixels, so the snapshot must live until the file is
    // written.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(s.pixels.data(), s.width, s.height, 32, s.width * 4,
                                                          SDL_PIXELFORMAT_RGBA8888));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        Debug::LogError("Could not write " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::size_t Canvas2D::CachedTextCount() const { return impl->texts.size(); }

}  // namespace engine
