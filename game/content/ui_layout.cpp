/*
 * Implements the layout helpers that the screen builders call. Each rectangle starts in MakeRect,
 * which creates the child object, and Place and Fill only choose anchors and sizes for it. The
 * image and text helpers then attach one graphic to a given rectangle and return it, so a caller
 * can override the defaults set here.
 */
#include "game/content/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/locale/locale_text.h"

namespace Tolvar::Content::Layout {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

RectTransform* MakeRect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                        Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

RectTransform* Place(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    return MakeRect(parent, name, anchor, anchor, {0.5f, 0.5f}, position, size);
}

RectTransform* Fill(GameObject& parent, const std::string& name, float inset) {
    // A stretched rectangle's sizeDelta is added to the parent's size, so both edges need their
    // share: an inset of 4 gives -8, which leaves 4 on either side.
    return MakeRect(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset});
}

engine::Image* AddImage(RectTransform& rect, const std::string& sprite, Color color, bool raycast) {
    auto* image = rect.gameObject().AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    // Tests for a prefix: rfind starting at position 0 can match only there. "UI/Frame" therefore
    // stretches, while "Resource/HARD.png" keeps its proportions.
    image->preserveAspect = sprite.rfind("UI/", 0) != 0;
    return image;
}

engine::Text* AddText(RectTransform& rect, const std::string& text, int fontSize, Color color,
                      engine::TextAnchor alignment) {
    auto* label = rect.gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    label->alignment = alignment;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    return label;
}

engine::Text* AddLocalisedText(RectTransform& rect, const std::string& sid, int fontSize, Color color,
                               engine::TextAnchor alignment) {
    engine::Text* label = AddText(rect, sid, fontSize, color, alignment);
    rect.gameObject().AddComponent<ZarnPlugin::LocaleText>();
    return label;
}

engine::Outline* AddOutline(engine::Component& on, Color color, float distance) {
    auto* outline = on.gameObject().AddComponent<engine::Outline>();
    outline->effectColor = color;
    // The negative y puts the offset to the right and down for a positive distance.
    outline->effectDistance = {distance, -distance};
    return outline;
}

engine::Image* AddFrame(RectTransform& rect, Color color, bool raycast, float cornerScale, const std::string& sprite) {
    engine::Image* image = AddImage(rect, sprite, color, raycast);
    // AddImage would keep the proportions of a sprite outside "UI/", and a sliced frame has to
    // fill its rectangle.
    image->preserveAspect = false;
    image->type = engine::Image::Type::Sliced;
    // The multiplier is the inverse of the corner scale, so 0.5 becomes 2 and halves the corners.
    // Zero or a negative scale falls back to 1 and avoids the division.
    image->pixelsPerUnitMultiplier = cornerScale > 0 ? 1 / cornerScale : 1;
    return image;
}

}  // namespace Tolvar::Content::Layout
