/*
 * Lays children out in a row or column, treating each axis on its own. ChildSizes gives a child
 * its preferred size and flexible weight, and TotalPreferred combines the preferred sizes for both
 * PreferredSize and ArrangeAxis. Along the run ArrangeAxis hands out consecutive slots; across it
 * each child gets a slot from the same room. A child whose axis is not controlled is only moved
 * within its slot.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<double>& key) const {
    key.insert(key.end(), {spacing, isVertical ? 1.0 : 0.0, childForceExpandWidth ? 1.0 : 0.0,
                           childForceExpandHeight ? 1.0 : 0.0, childControlWidth ? 1.0 : 0.0, childControlHeight ? 1.0 : 0.0});
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const Vector2 size = child.rect().size();
    preferred = control ? 0.f : (axis == 0 ? size.x : size.y);  // no content measures itself here
    flexible = expand ? 1.f : 0.f;
}

float HorizontalOrVerticalLayoutGroup::TotalPreferred(const std::vector<RectTransform*>& children, int axis) const {
    // True for the height of a column and the width of a row.
    const bool alongRun = isVertical == (axis == 1);
    float total = 0;
    for (const RectTransform* c : children) {
        float preferred = 0, flexible = 0;
        ChildSizes(*c, axis, preferred, flexible);
        total = alongRun ? total + preferred : std::max(total, preferred);
    }
    // Three children of 100 with a spacing of 10 make 320 before padding.
    if (alongRun && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    return total + PaddingOnAxis(axis);
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto& kids = Children();
    return {TotalPreferred(kids, 0), TotalPreferred(kids, 1)};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<RectTransform*>& children) {
    ArrangeAxis(children, 0);
    ArrangeAxis(children, 1);
}

void HorizontalOrVerticalLayoutGroup::ArrangeAxis(const std::vector<RectTransform*>& children, int axis) {
    const float size = axis == 0 ? OwnSize().x : OwnSize().y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongRun = isVertical == (axis == 1);

    if (!alongRun) {
        const float inner = size - PaddingOnAxis(axis);
        for (RectTransform* c : children) {
            float preferred = 0, flexible = 0;
            ChildSizes(*c, axis, preferred, flexible);
            // An expanded child's slot is the room inside the padding but at least its preferred
            // size; otherwise the slot is the preferred size.
            const float required = Mathf::Clamp(inner, preferred, flexible > 0 ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*c, axis, start, required);
            } else {
                const float own = axis == 0 ? c->rect().width : c->rect().height;
                SetChildAlongAxis(*c, axis, start + (required - own) * alignment);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float totalPreferred = TotalPreferred(children, axis);
    float totalFlexible = 0;
    for (const RectTransform* c : children) {
        float preferred = 0, flexible = 0;
        ChildSizes(*c, axis, preferred, flexible);
        totalFlexible += flexible;
    }
    float perFlexible = 0;
    const float surplus = size - totalPreferred;
    // When children need more than the size, none shrinks: they start at the leading padding and
    // run past the far edge.
    if (surplus > 0) {
        if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - PaddingOnAxis(axis));
        else perFlexible = surplus / totalFlexible;
    }
    for (RectTransform* c : children) {
        float preferred = 0, flexible = 0;
        ChildSizes(*c, axis, preferred, flexible);
        // In a run of 500 without padding, three children of 100 spaced by 10 leave 180, so
        // expansion makes each slot 160. Controlled children have no preferred size, share 480 and
        // also get 160.
        const float childSize = preferred + flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*c, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? c->rect().width : c->rect().height;
            // A child of 100 in a slot of 160 moves by 30 at an alignment of 0.5.
            SetChildAlongAxis(*c, axis, pos + (childSize - own) * alignment);
        }
        pos += childSize + spacing;
    }
}

}  // namespace engine
