#pragma once
// LayoutGroup: places the active children of its rectangle. The layout is applied on demand
// (ApplyLayout) and by the frame's layout pass whenever something it depends on changed: its
// own size and settings, the set of active children, their sizes, pivots and anchors. A child
// moved by hand (or by a tween) stays where it was put until the layout is dirty again.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/math.h"
#include "engine/ui/text_anchor.h"

namespace engine {

class RectTransform;
namespace UI {
class Layout;
struct LayoutPass;
}

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    [[nodiscard]] constexpr int horizontal() const { return left + right; }
    [[nodiscard]] constexpr int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void ApplyLayout();
    void ApplyLayoutIfDirty();
    void SetDirty() { forced = true; }
    // The size that holds every child with padding and spacing.
    [[nodiscard]] virtual Vector2 PreferredSize() const = 0;

    // Every woken, not destroyed layout group (the frame pass starts from these).
    [[nodiscard]] static std::vector<LayoutGroup*> AwakeGroups();
    [[nodiscard]] static ComponentRegistry<LayoutGroup>& Registry();
    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void Arrange(const std::vector<RectTransform*>& children) = 0;
    virtual void AppendSettings(std::vector<double>& key) const = 0;

    // Active, in sibling order. The list is the group's own, refilled on every call.
    [[nodiscard]] const std::vector<RectTransform*>& Children() const;
    [[nodiscard]] Vector2 OwnSize() const;
    [[nodiscard]] float AlignmentOnAxis(int axis) const;
    [[nodiscard]] float PaddingOnAxis(int axis) const;
    // Where a run of requiredSpace (padding excluded) starts along an axis (y counts down from the top).
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpace) const;
    // Puts a child at pos (from the left, or down from the top) with size, anchored to that edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);  // keeps its size

private:
    friend class UI::Layout;
    friend struct UI::LayoutPass;
    // What the arrangement depends on: settings (SettingsPart) and then the children's sizes.
    void Signature(std::vector<double>& key) const;
    void SettingsPart(std::vector<double>& key) const;
    // Whether the settings differ from those of the last arrangement.
    [[nodiscard]] bool SettingsChanged() const;

    std::vector<double> lastSignature;
    std::size_t settingsLength = 0;  // how much of lastSignature the settings take
    mutable std::vector<RectTransform*> children;
    bool forced = true;
    bool needsCheck = true;  // the layout pass saw something it depends on change
};

}  // namespace engine
