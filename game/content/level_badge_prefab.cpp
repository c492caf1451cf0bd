/*
 * Builds a dark square with a centred bold label as a child of a board object and returns both,
 * leaving the label's text unset for the caller.
 */
#include "game/content/level_badge_prefab.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Tolvar::Content {

FLevelBadgeLook AddLevelBadgeLook(engine::GameObject& root, const char* name) {
    auto* badgeObject = engine::GameObject::Create(name, &root);
    auto* rect = badgeObject->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {34, 34};
    // The scale turns canvas units into the parent's units: 34 x 0.01 = 0.34 across. The canvas,
    // its back and its label are all sized in the larger units.
    rect->localScale = {0.01f, 0.01f, 0.01f};
    rect->localPosition = {0.3f, -0.3f, -0.02f};
    badgeObject->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;

    auto* back = badgeObject->AddComponent<engine::Image>();
    back->color = engine::Color(0.16f, 0.12f, 0.08f, 0.78f);
    back->raycastTarget = false;  // drags, drops and taps go to the object beneath

    auto* labelObject = engine::GameObject::Create("LvlLabel", badgeObject);
    auto* labelRect = labelObject->AddComponent<engine::RectTransform>();
    // Corner-to-corner anchors with a zero sizeDelta give the label exactly the badge's size.
    labelRect->anchorMin = {0, 0};
    labelRect->anchorMax = {1, 1};
    labelRect->sizeDelta = {0, 0};
    auto* label = labelObject->AddComponent<engine::Text>();
    label->fontSize = 24;
    label->bold = true;
    label->alignment = engine::TextAnchor::MiddleCenter;
    // A number wider than the square runs past its edges and is not wrapped or cut.
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    return {badgeObject, label};
}

}  // namespace Tolvar::Content
