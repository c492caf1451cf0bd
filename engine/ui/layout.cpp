#include "engine/ui/layout.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"

namespace engine::UI {

namespace {
// Pre-order walk of the active objects under (and including) root.
// The objects of a list of canvases, for quick membership tests (a sorted vector: no allocation
// per element, unlike a hash set built every frame).
class ObjectSet {
public:
    explicit ObjectSet(const std::vector<Canvas*>& canvases) {
        objects.reserve(canvases.size());
        for (const Canvas* c : canvases) objects.push_back(&c->gameObject());
        std::sort(objects.begin(), objects.end());
    }
    [[nodiscard]] bool Contains(const GameObject* go) const {
        return std::binary_search(objects.begin(), objects.end(), go);
    }

private:
    std::vector<const GameObject*> objects;
};

void Walk(GameObject& root, const std::function<void(GameObject&)>& visit) {
    if (!IsAlive(&root) || !root.activeSelf()) return;
    visit(root);
    const std::vector<GameObject*> kids = root.children();  // a visit may reorder siblings
    for (GameObject* child : kids) Walk(*child, visit);
}

}  // namespace

std::vector<Canvas*> Layout::CanvasesInDrawOrder() {
    const std::vector<Canvas*> all = Canvas::AwakeCanvases();
    const ObjectSet withCanvas(all);
    const auto isRoot = [&withCanvas](const Canvas* c) {
        for (const GameObject* go = c->gameObject().parent(); go; go = go->parent())
            if (withCanvas.Contains(go)) return false;
        return true;
    };
    std::vector<Canvas*> roots;
    for (Canvas* c : all)
        if (c->enabled() && c->gameObject().activeInHierarchy() && isRoot(c)) roots.push_back(c);
    // Creation order breaks ties, and an object with two root canvases counts once.
    std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->LayerRank() != b->LayerRank()) return a->LayerRank() < b->LayerRank();
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        if (&a->gameObject() != &b->gameObject())
            return a->gameObject().GetInstanceID() < b->gameObject().GetInstanceID();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    roots.erase(std::unique(roots.begin(), roots.end(),
                            [](const Canvas* a, const Canvas* b) { return &a->gameObject() == &b->gameObject(); }),
                roots.end());
    return roots;
}

std::vector<Graphic*> Layout::GraphicsInDrawOrder(const Canvas& canvas) {
    std::vector<Graphic*> out;
    Walk(canvas.gameObject(), [&](GameObject& go) {
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->enabled()) out.push_back(g);
    });
    return out;
}

std::optional<ScreenRect> Layout::ClipRectOf(const GameObject& object) { return RectMask2D::ClipRectOf(object); }

float Layout::AlphaOf(const GameObject& object) { return CanvasGroup::GetAlpha(object); }

void Layout::Rebuild() {
    const std::vector<Canvas*> roots = CanvasesInDrawOrder();
    if (roots.empty()) return;
    for (Canvas* canvas : roots) canvas->UpdateTransform();
    const ObjectSet rootObjects(roots);
    // Depth below a drawn root canvas; -1 when the object is under none.
    const auto depthUnderRoot = [&rootObjects](const Component& c) {
        int depth = 0;
        for (const GameObject* go = &c.gameObject(); go; go = go->parent(), ++depth)
            if (rootObjects.Contains(go)) return depth;
        return -1;
    };
    const auto live = [&](const auto& components) {
        using T = std::remove_pointer_t<typename std::decay_t<decltype(components)>::value_type>;
        std::vector<std::pair<int, T*>> out;
        for (T* c : components)
            if (c->enabled() && c->gameObject().activeInHierarchy())
                if (const int depth = depthUnderRoot(*c); depth >= 0) out.emplace_back(depth, c);
        return out;
    };
    // Sizes from the bottom up, then group placement from the top down; an object's depth is all
    // that orders them, as subtrees at one depth do not affect each other.
    auto fitters = live(ContentSizeFitter::AwakeFitters());
    std::stable_sort(fitters.begin(), fitters.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, fitter] : fitters) fitter->Apply();
    auto groups = live(LayoutGroup::AwakeGroups());
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, group] : groups) group->ApplyLayoutIfDirty();
    // Parents first; a rectangle's placement depends only on its parent's size.
    for (Canvas* canvas : roots)
        Walk(canvas->gameObject(), [](GameObject& go) {
            if (auto* rt = AsRect(go)) rt->ReconcileSelf();
        });
}

}  // namespace engine::UI
