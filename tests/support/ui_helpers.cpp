/*
 * Builds the objects an interface test needs: a canvas, rectangles and a main camera. Each builder
 * creates a game object, adds its components, fills in their fields and returns the component the
 * test will work with; the game object is reached through it.
 */
#include "support/ui_helpers.h"

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace testsupport {

engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchorMin,
                                engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 anchoredPosition,
                                engine::Vector2 sizeDelta) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = anchoredPosition;
    rt->sizeDelta = sizeDelta;
    return rt;
}

engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size) {
    // With both anchors on one point there is no span between them to stretch over, so sizeDelta
    // is the whole size: {100, 40} gives 100 by 40 whatever the parent measures. The middle pivot
    // and zero offset centre it on that point.
    return MakeRect(parent, name, anchor, anchor, {0.5f, 0.5f}, {0, 0}, size);
}

engine::Camera* MakeMainCamera(engine::Vector2 position, float orthographicSize) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    // Only x and y come from the caller; z = -10 keeps the camera back from objects placed at z =
    // 0.
    go->transform().localPosition = {position.x, position.y, -10};
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = orthographicSize;
    return cam;
}

}  // namespace testsupport
