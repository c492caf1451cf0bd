#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/gradient.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::UI {

namespace {

// One transform under a drawn root canvas, in pre-order: parents before children.
struct Node {
    Transform* transform = nullptr;
    RectTransform* rect = nullptr;  // null for a plain transform
    int parent = -1;                // index in the same list; -1 for the canvas itself
    // A plain transform keeps here what a rectangle keeps in itself.
    Vector3 position, scale;
    Quaternion rotation;
    std::uint64_t stamp = 0, parentStamp = 0;
    bool seen = false;
    bool moved = false;  // it was assigned a placement since the last pass
    std::uint32_t end = 0;  // one past the last node of its subtree
};

struct RootState {
    std::vector<Node> nodes;
    std::vector<std::uint32_t> movedNodes;  // assigned since the last pass, in no order
    int rank = 0;
    int order = 0;
    std::uint64_t stamp = 0;  // its gathering: links carrying another are stale
    bool anyMoved = false;
    bool holderMoved = false;
    bool regather = false;  // something under it was added, removed, re-ordered or switched
    bool check = true;      // gathered anew: compare every rectangle with what it was laid out from
    bool queued = false;    // in State::pending
};

struct GatherStacks {
    std::vector<const CanvasGroup*> groups;
    std::vector<std::uint32_t> levels;  // groups per object on the path
    std::vector<DrawnMask> masks;
};

struct State {
    std::size_t count = 0;  // drawn roots; the lists past it are kept for their buffers
    GatherStacks stacks;
    bool wholeTree = true;      // the set of drawn canvases must be found again
    bool someCanvas = false;    // one canvas or more must be gathered again
    std::uint64_t gatherings = 0;
    std::uint64_t holderStamp = 0;  // the gathering of every canvas the holder links belong to
    std::vector<DrawnCanvas> drawn;
    std::vector<RootState> roots;  // beside drawn
    std::uint64_t stamps = 0;
    std::uint64_t laidOut = 0;
    // Buffers kept between passes so that a pass allocates nothing once warm.
    std::vector<const GameObject*> canvasObjects;
    std::vector<Canvas*> order;
    std::vector<std::pair<int, LayoutGroup*>> groups;
    std::vector<std::pair<int, ContentSizeFitter*>> fitters;
    std::vector<std::pair<Transform*, std::uint32_t>> holders;  // (an object above a drawn root, that root)
    // The roots a pass has something to do for, and those to gather again: a pass visits
    // these and not every canvas of the board.
    std::vector<std::uint32_t> pending;
    std::vector<std::uint32_t> regathers;
    std::vector<std::uint32_t> screenRoots;  // the drawn roots that follow the screen
    std::vector<std::uint32_t> cameraRoots;  // those whose kind hangs on a camera being there
    std::uint64_t keyWrites = ~std::uint64_t{0};  // the order-key writes the last sort saw
};

State& S() {
    static State state;
    return state;
}

void Queue(std::uint32_t r) {
    RootState& root = S().roots[r];
    if (root.queued) return;
    root.queued = true;
    S().pending.push_back(r);
}

bool DrawsBefore(const Canvas* a, const Canvas* b) {
    if (a->LayerRank() != b->LayerRank()) return a->LayerRank() < b->LayerRank();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (&a->gameObject() != &b->gameObject()) return a->gameObject().GetInstanceID() < b->gameObject().GetInstanceID();
    return a->GetInstanceID() < b->GetInstanceID();
}

// Active, enabled root canvases, bottom first; an object with two root canvases counts once.
void FindRoots(std::vector<Canvas*>& roots) {
    State& s = S();
    s.canvasObjects.clear();
    Canvas::Registry().ForEach([&s](Canvas& c) { s.canvasObjects.push_back(&c.gameObject()); });
    std::sort(s.canvasObjects.begin(), s.canvasObjects.end());
    const auto hasCanvas = [&s](const GameObject* go) {
        return std::binary_search(s.canvasObjects.begin(), s.canvasObjects.end(), go);
    };
    roots.clear();
    Canvas::Registry().ForEach([&](Canvas& c) {
        if (!c.enabled() || !c.gameObject().activeInHierarchy()) return;
        for (const GameObject* go = c.gameObject().parent(); go; go = go->parent())
            if (hasCanvas(go)) return;
        roots.push_back(&c);
    });
    std::sort(roots.begin(), roots.end(), DrawsBefore);
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](const Canvas* a, const Canvas* b) { return &a->gameObject() == &b->gameObject(); }),
                roots.end());
}

template <class T>
const T* FirstOn(const GameObject& go) {
    for (const auto& c : go.components())
        if (!c->IsDestroyed())
            if (const auto* t = dynamic_cast<const T*>(c.get())) return t;
    return nullptr;
}

// Gathers, in pre-order over the active objects, the transforms and the graphics of one root,
// with the canvas groups (object first) and masks (above the object) of each graphic.
class Gatherer {
public:
    Gatherer(DrawnCanvas& drawn, RootState& root, GatherStacks& stacks)
        : drawn(drawn), root(root), groupStack(stacks.groups), levels(stacks.levels), maskStack(stacks.masks) {
        groupStack.clear();
        levels.clear();
        maskStack.clear();
    }

    void Visit(GameObject& go, int parent) {
        if (!IsAlive(&go) || !go.activeSelf()) return;
        const int index = static_cast<int>(root.nodes.size());
        Node node;
        node.transform = &go.transform();
        node.rect = AsRect(go);
        node.parent = parent;
        root.nodes.push_back(node);

        const std::size_t groupsBefore = groupStack.size();
        for (const auto& c : go.components())
            if (!c->IsDestroyed())
                if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get())) groupStack.push_back(g);
        levels.push_back(static_cast<std::uint32_t>(groupStack.size() - groupsBefore));

        for (const auto& c : go.components()) {
            auto* graphic = c->IsDestroyed() ? nullptr : dynamic_cast<Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            DrawnGraphic d;
            d.graphic = graphic;
            d.rect = node.rect;
            d.outline = FirstOn<Outline>(go);
            d.gradient = FirstOn<Gradient>(go);
            d.groups = static_cast<std::uint32_t>(drawn.groups.size());
            // This object's groups first, then each parent's, in the order they sit on the object.
            std::size_t end = groupStack.size();
            for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
                drawn.groups.insert(drawn.groups.end(), groupStack.begin() + static_cast<std::ptrdiff_t>(end - *level),
                                    groupStack.begin() + static_cast<std::ptrdiff_t>(end));
                end -= *level;
            }
            d.groupCount = static_cast<std::uint32_t>(drawn.groups.size()) - d.groups;
            d.masks = static_cast<std::uint32_t>(drawn.masks.size());
            drawn.masks.insert(drawn.masks.end(), maskStack.begin(), maskStack.end());
            d.maskCount = static_cast<std::uint32_t>(maskStack.size());
            drawn.graphics.push_back(d);
        }

        const auto* mask = FirstOn<RectMask2D>(go);
        const bool masks = mask && node.rect;
        if (masks) maskStack.push_back({mask, node.rect});
        // Index loop over a list no visit changes: nothing here runs game code.
        const auto& kids = go.children();
        for (std::size_t i = 0; i < kids.size(); ++i) Visit(*kids[i], index);
        if (masks) maskStack.pop_back();
        groupStack.resize(groupsBefore);
        levels.pop_back();
        root.nodes[static_cast<std::size_t>(index)].end = static_cast<std::uint32_t>(root.nodes.size());
    }

private:
    DrawnCanvas& drawn;
    RootState& root;
    std::vector<const CanvasGroup*>& groupStack;
    std::vector<std::uint32_t>& levels;  // groups per object on the path
    std::vector<DrawnMask>& maskStack;
};

// Links every transform of the drawn trees, and every one above a drawn root, to what it
// places, so that a move finds its way to what it concerns without a search.
void LinkNodes(std::uint32_t r) {
    RootState& root = S().roots[r];
    for (std::uint32_t i = 0; i < root.nodes.size(); ++i) {
        Transform::LayoutLink& link = root.nodes[i].transform->layoutLink;
        link.structure = root.stamp;
        link.canvas = r;
        link.node = i;
    }
}

// The canvas whose tree holds this transform, by its link; -1 when it is in none.
int CanvasOf(const Transform& t) {
    const State& s = S();
    const Transform::LayoutLink& link = t.layoutLink;
    if (link.canvas >= s.count || link.structure != s.roots[link.canvas].stamp) return -1;
    const std::vector<Node>& nodes = s.roots[link.canvas].nodes;
    return link.node < nodes.size() && nodes[link.node].transform == &t ? static_cast<int>(link.canvas) : -1;
}

bool Carries(const Transform& t) { return t.layoutLink.holderStructure == S().holderStamp; }

void Link() {
    State& s = S();
    for (std::uint32_t r = 0; r < s.count; ++r) LinkNodes(r);
    s.holderStamp = ++s.gatherings;
    s.holders.clear();
    for (std::uint32_t r = 0; r < s.count; ++r)
        for (Transform* t = s.drawn[r].canvas->transform().parent(); t; t = t->parent()) s.holders.emplace_back(t, r);
    std::sort(s.holders.begin(), s.holders.end());
    for (std::size_t i = 0; i < s.holders.size();) {
        std::size_t j = i;
        while (j < s.holders.size() && s.holders[j].first == s.holders[i].first) ++j;
        auto& link = s.holders[i].first->layoutLink;
        link.holderStructure = s.holderStamp;
        link.holderFirst = static_cast<std::uint32_t>(i);
        link.holderCount = static_cast<std::uint32_t>(j - i);
        i = j;
    }
}

void GatherCanvas(std::size_t i) {
    State& s = S();
    DrawnCanvas& d = s.drawn[i];
    RootState& r = s.roots[i];
    d.graphics.clear();
    d.groups.clear();
    d.masks.clear();
    r.nodes.clear();
    r.movedNodes.clear();
    r.rank = d.canvas->LayerRank();
    r.order = d.canvas->sortingOrder;
    Gatherer(d, r, s.stacks).Visit(d.canvas->gameObject(), -1);
    r.stamp = ++s.gatherings;
    r.regather = false;
    r.check = true;
    Queue(static_cast<std::uint32_t>(i));
}

void Gather() {
    State& s = S();
    FindRoots(s.order);
    s.count = s.order.size();
    if (s.drawn.size() < s.count) s.drawn.resize(s.count);
    if (s.roots.size() < s.count) s.roots.resize(s.count);
    for (RootState& root : s.roots) root.queued = false;
    s.pending.clear();
    s.regathers.clear();
    s.screenRoots.clear();
    s.cameraRoots.clear();
    s.keyWrites = CanvasOrderWrites::count;
    for (std::size_t i = 0; i < s.count; ++i) {
        const Canvas::RenderMode mode = s.order[i]->renderMode;
        if (mode != Canvas::RenderMode::WorldSpace) s.screenRoots.push_back(static_cast<std::uint32_t>(i));
        if (mode == Canvas::RenderMode::ScreenSpaceCamera) s.cameraRoots.push_back(static_cast<std::uint32_t>(i));
        s.drawn[i].canvas = s.order[i];
        GatherCanvas(i);
    }
    Link();
    s.wholeTree = false;
    s.someCanvas = false;
}

// Told where the tree changed: marks the drawn canvas that holds the change, or everything
// when the change may add, remove or re-order drawn canvases themselves.
void OnStructure(const GameObject* where, const Component* component, bool wholeTree) {
    State& s = S();
    if (s.wholeTree) return;
    if (wholeTree || (component && dynamic_cast<const Canvas*>(component))) {
        s.wholeTree = true;
        return;
    }
    if (!where) return;
    if (Carries(where->transform())) {  // above a drawn canvas: it may have gone, or come
        s.wholeTree = true;
        return;
    }
    for (const GameObject* go = where; go; go = go->parent()) {
        const int r = CanvasOf(go->transform());
        if (r < 0) continue;
        // The canvas's own object itself switched, moved or went.
        if (go == where && !component && S().roots[static_cast<std::size_t>(r)].nodes.front().transform == &go->transform()) {
            s.wholeTree = true;
            return;
        }
        RootState& root = s.roots[static_cast<std::size_t>(r)];
        if (!root.regather) s.regathers.push_back(static_cast<std::uint32_t>(r));
        root.regather = true;
        s.someCanvas = true;
        return;
    }
}

// The tree stands, but a canvas's kind or sorting order may have been changed. Only a camera
// canvas's kind hangs on anything but its own fields, which tell when they are written: the
// others are looked at only after such a write.
bool KeysMoved(std::uint32_t i) {
    State& s = S();
    const Canvas& c = *s.drawn[i].canvas;
    const Canvas::RenderMode mode = c.renderMode;
    const int rank = mode == Canvas::RenderMode::WorldSpace ? 0 : mode == Canvas::RenderMode::ScreenSpaceOverlay ? 2 : c.LayerRank();
    const bool moved = rank != s.roots[i].rank || c.sortingOrder != s.roots[i].order;
    s.roots[i].rank = rank;
    s.roots[i].order = c.sortingOrder;
    return moved;
}

void ResortIfKeysChanged() {
    State& s = S();
    bool changed = false;
    if (s.keyWrites != CanvasOrderWrites::count) {
        s.keyWrites = CanvasOrderWrites::count;
        s.screenRoots.clear();
        s.cameraRoots.clear();
        for (std::uint32_t i = 0; i < s.count; ++i) {
            const Canvas::RenderMode mode = s.drawn[i].canvas->renderMode;
            if (mode != Canvas::RenderMode::WorldSpace) s.screenRoots.push_back(i);
            if (mode == Canvas::RenderMode::ScreenSpaceCamera) s.cameraRoots.push_back(i);
            changed = KeysMoved(i) || changed;
        }
    } else {
        for (const std::uint32_t i : s.cameraRoots) changed = KeysMoved(i) || changed;
    }
    if (changed) Gather();  // the lists and the links follow the new order
}

void Refresh() {
    State& s = S();
    World::AddStructureListener(&OnStructure);
    if (s.wholeTree) {
        Gather();
    } else {
        if (s.someCanvas) {
            std::sort(s.regathers.begin(), s.regathers.end());
            for (const std::uint32_t i : s.regathers)
                if (i < s.count && s.roots[i].regather) {
                    GatherCanvas(i);
                    LinkNodes(i);
                }
            s.regathers.clear();
            s.someCanvas = false;
        }
        ResortIfKeysChanged();
    }
}

bool SameBits(const Vector2& a, const Vector2& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int Depth(const GameObject& go) {
    int depth = 0;
    for (const GameObject* p = go.parent(); p; p = p->parent()) ++depth;
    return depth;
}

template <class Pairs, class Before>
void InsertionSort(Pairs& items, Before before) {  // stable, and allocates nothing
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && before(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

Vector2 ToScreen(const Camera* camera, Vector3 world) { return camera ? camera->WorldToScreenPoint(world).xy() : world.xy(); }

const Camera* CameraOf(const Canvas& canvas) { return canvas.LayerRank() == 2 ? nullptr : canvas.eventCamera(); }

}  // namespace

struct LayoutPass {
    static void LayOutChanged();
    static void LayOutRange(RootState& root, std::uint32_t first, std::uint32_t last, bool structural, bool holderMoved);
    static bool ApplyGroups(bool structural);
};

// Lays out what moved, and everything under it; flags the groups a change of shape concerns.
// After the tree changed, every rectangle is compared with what it was laid out from instead:
// what moved while it was not drawn, or was written through a reference, is caught then.
void LayoutPass::LayOutChanged() {
    State& s = S();
    Transform::TakeMoved([&s](Transform& t) {
        if (const int r = CanvasOf(t); r >= 0) {
            RootState& root = s.roots[static_cast<std::size_t>(r)];
            Node& node = root.nodes[t.layoutLink.node];
            if (!node.moved) root.movedNodes.push_back(t.layoutLink.node);
            node.moved = true;
            root.anyMoved = true;
            Queue(static_cast<std::uint32_t>(r));
        }
        const Transform::LayoutLink& link = t.layoutLink;
        if (Carries(t))
            for (std::uint32_t i = 0; i < link.holderCount; ++i) {
                const std::uint32_t r = s.holders[link.holderFirst + i].second;
                s.roots[r].holderMoved = true;
                Queue(r);
            }
    });
    // Only the roots with something to do, in draw order as ever.
    std::sort(s.pending.begin(), s.pending.end());
    for (const std::uint32_t r : s.pending) {
        RootState& root = s.roots[r];
        root.queued = false;
        if (r >= s.count) continue;
        const bool structural = root.check;
        root.check = false;
        if (structural && s.drawn[r].canvas->HolderMoved()) root.holderMoved = true;
        if (!structural && !root.anyMoved && !root.holderMoved) continue;
        const bool everything = structural || root.holderMoved;
        const bool holderMoved = root.holderMoved;
        root.anyMoved = root.holderMoved = false;
        if (everything) {
            LayOutRange(root, 0, static_cast<std::uint32_t>(root.nodes.size()), structural, holderMoved);
        } else {
            // Only the subtrees of what moved, each once even when nested.
            std::sort(root.movedNodes.begin(), root.movedNodes.end());
            std::uint32_t done = 0;
            for (const std::uint32_t i : root.movedNodes)
                if (i >= done) {
                    done = root.nodes[i].end;
                    LayOutRange(root, i, done, false, false);
                }
        }
        for (const std::uint32_t i : root.movedNodes) root.nodes[i].moved = false;
        root.movedNodes.clear();
    }
    s.pending.clear();
}

void LayoutPass::LayOutRange(RootState& root, std::uint32_t first, std::uint32_t last, bool structural, bool holderMoved) {
    State& s = S();
    std::vector<Node>& nodes = root.nodes;
    for (std::uint32_t i = first; i < last; ++i) {
        Node& node = nodes[i];
        const bool assigned = node.moved;
        node.moved = false;
        const Node* parent = node.parent >= 0 ? &nodes[static_cast<std::size_t>(node.parent)] : nullptr;
        const std::uint64_t parentStamp = parent ? (parent->rect ? parent->rect->laid.stamp : parent->stamp) : 0;
        RectTransform* rt = node.rect;
        if (!rt) {
            const Transform& t = *node.transform;
            const bool moved = assigned || !node.seen || node.parentStamp != parentStamp || (!parent && holderMoved) ||
                               (structural && !(t.localPosition == node.position && t.localRotation == node.rotation &&
                                                t.localScale == node.scale));
            if (moved) {
                node.position = t.localPosition;
                node.rotation = t.localRotation;
                node.scale = t.localScale;
                node.stamp = ++s.stamps;
                node.seen = true;
            }
            node.parentStamp = parentStamp;
            continue;
        }
        const Transform* above = rt->parent();
        const bool dirty = assigned || !rt->laid.valid || rt->laid.parent != above || rt->laid.parentStamp != parentStamp ||
                           (!parent && holderMoved) || (structural && rt->ChangedSinceLaidOut());
        if (!dirty) continue;
        const bool had = rt->laid.valid;
        const Vector2 size = rt->laid.rect.size();
        const RectTransform::Inputs before = rt->laid.inputs;
        rt->LayOut(parent ? parent->rect : nullptr);
        rt->laid.parent = above;
        rt->laid.parentStamp = parentStamp;
        rt->laid.stamp = ++s.stamps;
        ++s.laidOut;
        const RectTransform::Inputs& now = rt->laid.inputs;
        const bool resized = !had || !SameBits(size, rt->laid.rect.size());
        const bool reshaped = resized || !SameBits(before.pivot, now.pivot) || !SameBits(before.anchorMin, now.anchorMin) ||
                              !SameBits(before.anchorMax, now.anchorMax);
        if (resized && rt->group) rt->group->needsCheck = true;
        if (reshaped && parent && parent->rect && parent->rect->group) parent->rect->group->needsCheck = true;
    }
}

// Fitters and groups the changes concern: sizes from the bottom up, then placement from the
// top down. False when none was.
bool LayoutPass::ApplyGroups(bool structural) {
    State& s = S();
    s.groups.clear();
    LayoutGroup::Registry().ForEach([&](LayoutGroup& g) {
        // Only groups in a drawn tree: the links of the last gathering say which.
        const auto* rt = AsRect(g.gameObject());
        if (!rt || CanvasOf(*rt) < 0 || !g.enabled() || !g.gameObject().activeInHierarchy()) return;
        if (g.forced || g.needsCheck || structural || g.SettingsChanged()) s.groups.emplace_back(Depth(g.gameObject()), &g);
        g.needsCheck = false;
    });
    if (s.groups.empty()) return false;
    s.fitters.clear();
    ContentSizeFitter::Registry().ForEach([&](ContentSizeFitter& f) {
        if (!f.enabled() || !f.gameObject().activeInHierarchy()) return;
        const auto* rt = AsRect(f.gameObject());
        if (!rt || !rt->group) return;
        for (const auto& [depth, g] : s.groups)
            if (g == rt->group) {
                s.fitters.emplace_back(depth, &f);
                break;
            }
    });
    InsertionSort(s.fitters, [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, fitter] : s.fitters) fitter->Apply();
    InsertionSort(s.groups, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, group] : s.groups) group->ApplyLayoutIfDirty();
    return true;
}

float DrawnCanvas::AlphaOf(const DrawnGraphic& g) const {
    float a = 1;
    const GameObject* stopAfter = nullptr;
    for (std::uint32_t i = 0; i < g.groupCount; ++i) {
        const CanvasGroup& group = *groups[g.groups + i];
        if (stopAfter && &group.gameObject() != stopAfter) break;
        if (!group.enabled()) continue;
        a *= Mathf::Clamp01(group.alpha);
        if (group.ignoreParentGroups) stopAfter = &group.gameObject();
    }
    return a;
}

std::array<Vector2, 4> DrawnCanvas::ScreenCorners(const RectTransform& rect) const {
    const Camera* camera = CameraOf(*canvas);
    const auto& world = rect.laidOutWorldCorners();
    return {ToScreen(camera, world[0]), ToScreen(camera, world[1]), ToScreen(camera, world[2]), ToScreen(camera, world[3])};
}

float DrawnCanvas::PixelsPerUnit(const RectTransform& rect) const {
    const Camera* camera = CameraOf(*canvas);
    return (ToScreen(camera, rect.laidOutUp()) - ToScreen(camera, rect.laidOutOrigin())).magnitude();
}

std::optional<ScreenRect> DrawnCanvas::ClipOf(const DrawnGraphic& g) const {
    std::optional<ScreenRect> clip;
    // Nearest mask first, as RectMask2D::ClipRectOf meets them.
    for (std::uint32_t i = g.maskCount; i-- > 0;) {
        const DrawnMask& m = masks[g.masks + i];
        if (!m.mask->enabled()) continue;
        const ScreenRect r = ScreenRect::Around(ScreenCorners(*m.rect));
        if (!clip) {
            clip = r;
            continue;
        }
        const float cx0 = std::fmax(clip->x, r.x), cy0 = std::fmax(clip->y, r.y);
        const float cx1 = std::fmin(clip->x + clip->w, r.x + r.w), cy1 = std::fmin(clip->y + clip->h, r.y + r.h);
        clip = ScreenRect{cx0, cy0, std::fmax(0.f, cx1 - cx0), std::fmax(0.f, cy1 - cy0)};
    }
    return clip;
}

void Layout::Rebuild() {
    State& s = S();
    Refresh();
    bool structural = false;
    for (const std::uint32_t r : s.pending) structural = structural || (r < s.count && s.roots[r].check);
    if (s.count == 0) {
        Transform::TakeMoved([](Transform&) {});
        return;
    }
    for (const std::uint32_t i : s.screenRoots) s.drawn[i].canvas->FollowScreen();
    // Groups and fitters move what they hold, which is laid out again; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        LayoutPass::LayOutChanged();
        if (!LayoutPass::ApplyGroups(structural && round == 0)) break;
    }
}

std::span<const DrawnCanvas> Layout::Drawn() { return {S().drawn.data(), S().count}; }

std::vector<Canvas*> Layout::CanvasesInDrawOrder() {
    Refresh();
    std::vector<Canvas*> out;
    out.reserve(S().count);
    for (const DrawnCanvas& d : Drawn()) out.push_back(d.canvas);
    return out;
}

std::vector<Graphic*> Layout::GraphicsInDrawOrder(const Canvas& canvas) {
    Refresh();
    std::vector<Graphic*> out;
    for (const DrawnCanvas& d : Drawn())
        if (d.canvas == &canvas) {
            out.reserve(d.graphics.size());
            for (const DrawnGraphic& g : d.graphics) out.push_back(g.graphic);
            return out;
        }
    // Not a drawn root: gathered afresh.
    DrawnCanvas drawn;
    RootState root;
    GatherStacks stacks;
    Gatherer(drawn, root, stacks).Visit(canvas.gameObject(), -1);
    for (const DrawnGraphic& g : drawn.graphics) out.push_back(g.graphic);
    return out;
}

std::optional<ScreenRect> Layout::ClipRectOf(const GameObject& object) { return RectMask2D::ClipRectOf(object); }

float Layout::AlphaOf(const GameObject& object) { return CanvasGroup::GetAlpha(object); }

std::uint64_t Layout::LaidOutCount() { return S().laidOut; }

}  // namespace engine::UI
