#pragma once
// Rows and columns of children with spacing. A child keeps its own size unless the group
// controls that axis; a controlled child that is force-expanded takes an equal share of the
// room (along the run) or the whole room (across it), otherwise it shrinks to nothing.

#include "engine/ui/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    [[nodiscard]] Vector2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : isVertical(vertical) {}
    void Arrange(const std::vector<RectTransform*>& children) override;
    void AppendSettings(std::vector<double>& key) const override;

private:
    void ArrangeAxis(const std::vector<RectTransform*>& children, int axis);
    void ChildSizes(const RectTransform& child, int axis, float& preferred, float& flexible) const;
    [[nodiscard]] float TotalPreferred(const std::vector<RectTransform*>& children, int axis) const;
    bool isVertical;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine
