/*
 * Shared base for layout groups: it gathers an object's active child rectangles, does the padding
 * and alignment arithmetic, and decides whether an arrangement is stale. Placement itself is left
 * to Arrange, and each group's extra settings to AppendSettings. Staleness is found by comparison:
 * settings, own size and child geometry are flattened into a list of numbers and checked against
 * the list stored after the last arrangement.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// The keys being compared; one buffer for every group, so a check allocates nothing once warm.
std::vector<double>& Scratch() {
    static std::vector<double> key;
    return key;
}
}  // namespace

ComponentRegistry<LayoutGroup>& LayoutGroup::Registry() {
    static ComponentRegistry<LayoutGroup> all;
    return all;
}

void LayoutGroup::Awake() {
    Registry().Add(this);
    // The first group to wake on an object takes the slot; OnDestroy clears it only if this group
    // holds it.
    if (auto* rt = AsRect(gameObject()); rt && !rt->group) rt->group = this;
}
void LayoutGroup::OnDestroy() {
    Registry().Remove(this);
    if (auto* rt = AsRect(gameObject()); rt && rt->group == this) rt->group = nullptr;
}
std::vector<LayoutGroup*> LayoutGroup::AwakeGroups() { return Registry().Live(); }

// Refills one member buffer, so the returned reference shows new contents after the next call,
// including the one inside Signature.
const std::vector<RectTransform*>& LayoutGroup::Children() const {
    children.clear();
    for (GameObject* child : gameObject().children())
        if (IsAlive(child) && child->activeSelf())
            if (auto* rt = AsRect(*child)) children.push_back(rt);
    return children;
}

Vector2 LayoutGroup::OwnSize() const {
    const auto* rt = AsRect(gameObject());
    return rt ? rt->rect().size() : Vector2{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The value is read as a 3 by 3 grid, row by row: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
    // = 1, so 0.5 down.
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::PaddingOnAxis(int axis) const {
    return static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    const float required = requiredSpace + PaddingOnAxis(axis);
    const float available = axis == 0 ? OwnSize().x : OwnSize().y;
    // With width 100, padding 10 on both sides, 50 required and alignment 0.5, the surplus is 30
    // and the offset 10 + 15 = 25. Content that is too large makes the surplus negative, which can
    // put the start before the padding.
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Vector2 size = child.rect().size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SettingsPart(std::vector<double>& key) const {
    key.clear();
    key.insert(key.end(), {static_cast<double>(padding.left), static_cast<double>(padding.right),
                           static_cast<double>(padding.top), static_cast<double>(padding.bottom),
                           static_cast<double>(childAlignment)});
    AppendSettings(key);
}

void LayoutGroup::Signature(std::vector<double>& key) const {
    SettingsPart(key);
    const Vector2 own = OwnSize();
    key.insert(key.end(), {own.x, own.y});
    for (const RectTransform* c : Children()) {
        const Vector2 s = c->rect().size();
        // The id in sequence reveals added, removed or reordered children. Position is left out,
        // so moving a child alone doesn't make the group dirty.
        key.insert(key.end(), {static_cast<double>(c->GetInstanceID()), s.x, s.y, c->pivot.x, c->pivot.y, c->anchorMin.x,
                               c->anchorMin.y, c->anchorMax.x, c->anchorMax.y});
    }
}

bool LayoutGroup::SettingsChanged() const {
    std::vector<double>& key = Scratch();
    SettingsPart(key);
    // Signature writes the settings first, so they can be compared with the front of the stored
    // list.
    return key.size() != settingsLength || !std::equal(key.begin(), key.end(), lastSignature.begin());
}

void LayoutGroup::ApplyLayout() {
    Arrange(Children());
    SettingsPart(lastSignature);
    settingsLength = lastSignature.size();
    // Taken after Arrange, so sizes it gave the children count as known and don't trigger another
    // pass.
    Signature(lastSignature);
    forced = false;
}

void LayoutGroup::ApplyLayoutIfDirty() {
    std::vector<double>& key = Scratch();
    Signature(key);
    if (forced || key != lastSignature) ApplyLayout();
}

}  // namespace engine
