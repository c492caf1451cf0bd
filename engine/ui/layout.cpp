#include "engine/ui/layout.h"

#include <algorithm>
#include <functional>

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
void Walk(GameObject& root, const std::function<void(GameObject&)>& visit) {
    if (!IsAlive(&root) || !root.activeSelf()) return;
    visit(root);
    const std::vector<GameObject*> kids = root.children();  // a visit may reorder siblings
    for (GameObject* child : kids) Walk(*child, visit);
}

void PostOrder(GameObject& root, const std::function<void(GameObject&)>& visit) {
    if (!IsAlive(&root) || !root.activeSelf()) return;
    const std::vector<GameObject*> kids = root.children();
    for (GameObject* child : kids) PostOrder(*child, visit);
    visit(root);
}
}  // namespace

std::vector<Canvas*> Layout::CanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    World::ForEachObject([&](GameObject& go) {
        if (!go.activeInHierarchy()) return;
        for (Canvas* c : go.GetComponents<Canvas>())
            if (c->enabled() && c->isRootCanvas()) {
                roots.push_back(c);
                break;
            }
    });
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->LayerRank() != b->LayerRank()) return a->LayerRank() < b->LayerRank();
        return a->sortingOrder < b->sortingOrder;
    });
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
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        canvas->UpdateTransform();
        GameObject& root = canvas->gameObject();
        // Sizes from the bottom up, then placement from the top down.
        PostOrder(root, [](GameObject& go) {
            if (auto* fitter = go.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->Apply();
        });
        Walk(root, [](GameObject& go) {
            for (LayoutGroup* group : go.GetComponents<LayoutGroup>())
                if (group->enabled()) group->ApplyLayoutIfDirty();
        });
        // Parents first; a rectangle's placement depends only on its parent's size.
        Walk(root, [](GameObject& go) {
            if (auto* rt = AsRect(go)) rt->ReconcileSelf();
        });
    }
}

}  // namespace engine::UI
