/*
 * Lists what lies under a screen point, topmost first, so a caller that needs one target can take
 * the front entry. RaycastUI walks draw order backwards, RaycastWorld tests box colliders at the
 * board point and sorts them, and RaycastAll joins the two with the interface first. A graphic
 * therefore beats a collider whatever their depths.
 */
#include "engine/input/raycaster.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

Vector3 Raycaster::BoardPoint(Vector2 screen) {
    const Camera* cam = Camera::main();
    return cam ? cam->ScreenToBoardPoint(screen) : Vector3{};
}

std::vector<RaycastResult> Raycaster::RaycastUI(Vector2 screen) {
    std::vector<RaycastResult> out;
    const Vector3 board = BoardPoint(screen);
    auto canvases = UI::Layout::CanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const auto graphics = UI::Layout::GraphicsInDrawOrder(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
            if ((*g)->Raycast(screen)) out.push_back({Ref<GameObject>(&(*g)->gameObject()), true, board, screen});
    }
    return out;
}

std::vector<RaycastResult> Raycaster::RaycastWorld(Vector2 screen) {
    std::vector<RaycastResult> out;
    const Camera* cam = Camera::main();
    if (!cam) return out;
    const Vector3 board = cam->ScreenToBoardPoint(screen);
    const float cameraZ = cam->transform().position().z;
    struct Hit {
        BoxCollider* collider;
        float z;
        int order;
        std::size_t made;
    };
    std::vector<Hit> hits;
    std::size_t made = 0;
    for (BoxCollider* box : FindObjectsOfType<BoxCollider>()) {
        // Counts skipped colliders too, so the number is the collider's place in the search result
        // and can break ties in the sort.
        ++made;
        if (!box->enabled() || !box->ContainsBoardPoint(board.xy())) continue;
        const float front = box->FrontZ();
        // Judged by the far face: with the camera at z -10, a box ending at -12 is skipped, while
        // one from -11 to -9 stays.
        if (box->BackZ() < cameraZ) continue;  // behind the camera
        const auto* sprite = box->GetComponent<SpriteRenderer>();
        hits.push_back({box, front, sprite ? sprite->sortingOrder : 0, made});
    }
    // Smaller front z wins, so -1 comes before 0. At equal z, sorting order 5 comes before 2, and
    // a collider without a sprite counts as 0.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.order != b.order) return a.order > b.order;
        return a.made > b.made;
    });
    for (const Hit& h : hits) out.push_back({Ref<GameObject>(&h.collider->gameObject()), false, board, screen});
    return out;
}

std::vector<RaycastResult> Raycaster::RaycastAll(Vector2 screen) {
    auto out = RaycastUI(screen);
    auto world = RaycastWorld(screen);
    out.insert(out.end(), world.begin(), world.end());
    return out;
}

}  // namespace engine
