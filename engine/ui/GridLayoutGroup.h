// Arranges its element's active children in a grid of equal cells, for icon grids: cells fill
// along one axis from a start corner, with a fixed number of columns or rows, or as many
// columns as fit; the grid as a whole sits in the padded rectangle by its child alignment.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldRef.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    // Left, right, top, bottom.
    int paddingLeft = 0;
    int paddingRight = 0;
    int paddingTop = 0;
    int paddingBottom = 0;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    void visitFields(FieldVisitor& fields) override;

    // Sets the anchors, size and position of every active child element. The layout pass
    // calls it before placing the children.
    void arrange();
};

} // namespace engine::ui

template <> struct engine::EnumInfo<engine::ui::GridCorner> {
    static constexpr EnumMember members[] = {
        {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
};
template <> struct engine::EnumInfo<engine::ui::GridAxis> {
    static constexpr EnumMember members[] = {{"Horizontal", 0}, {"Vertical", 1}};
};
template <> struct engine::EnumInfo<engine::ui::GridConstraint> {
    static constexpr EnumMember members[] = {
        {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
};
