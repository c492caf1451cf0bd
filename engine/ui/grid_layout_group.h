#pragma once
// GridLayoutGroup: children in cells of one size, filled row by row (or column by column) from
// a start corner, the whole block aligned by childAlignment.

#include "engine/ui/layout_group.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    [[nodiscard]] Vector2 PreferredSize() const override;

protected:
    void Arrange(const std::vector<RectTransform*>& children) override;
    void AppendSettings(std::vector<double>& key) const override;

private:
    // Cells that fit across the available width (or height) for a Flexible grid.
    [[nodiscard]] int FittingCells(int axis, int count) const;
};

}  // namespace engine
