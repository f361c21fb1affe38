/*
 * Places children in three steps: gather the active ones, settle how many columns and rows they
 * take, then write each cell's anchors, size and position. Counting and indexing are done in fill
 * order from the upper left; other start corners only mirror the resulting indices. Positions are
 * computed with y pointing down and negated when written.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::ui {
namespace {

// Rounds up for positive divisors: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows.
int ceilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// As many cells as fit in `space` along one axis, at least one.
int fitting(float space, float cell, float gap) {
    const float step = cell + gap;
    // One gap is added to the space because n cells have only n - 1 gaps: 320 units with cells of
    // 100 and gaps of 10 give 330 / 110 = 3. The small extra keeps rounding error from losing a
    // cell that fits exactly.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / step))) : 1;
}

} // namespace

void GridLayoutGroup::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("paddingLeft", paddingLeft);
    fields("paddingRight", paddingRight);
    fields("paddingTop", paddingTop);
    fields("paddingBottom", paddingBottom);
    fields("cellSize", cellSize);
    fields("spacing", spacing);
    fields("startCorner", startCorner);
    fields("startAxis", startAxis);
    fields("childAlignment", childAlignment);
    fields("constraint", constraint);
    fields("constraintCount", constraintCount);
}

void GridLayoutGroup::arrange() {
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children()) {
        auto* rect = child->gameObject().getComponent<RectTransform>();
        if (rect != nullptr && child->gameObject().activeInHierarchy()) {
            // Skipped children take no cell, so the rest close up without holes.
            cells.push_back(rect);
        }
    }
    const int count = static_cast<int>(cells.size());
    if (count == 0) {
        return;
    }
    const Rect area = gameObject().getComponent<RectTransform>()->rect();
    const Vec2 inner{area.width - float(paddingLeft + paddingRight),
                     area.height - float(paddingTop + paddingBottom)};
    // At least one, since the count is used as a divisor below.
    const int fixed = std::max(1, constraintCount);
    int columns = 1;
    int rows = 1;
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = fixed;
        rows = ceilDiv(count, columns);
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = fixed;
        columns = ceilDiv(count, rows);
    } else if (startAxis == GridAxis::Horizontal) {
        columns = fitting(inner.x, cellSize.x, spacing.x);
        rows = ceilDiv(count, columns);
    } else {
        rows = fitting(inner.y, cellSize.y, spacing.y);
        columns = ceilDiv(count, rows);
    }
    const bool horizontal = startAxis == GridAxis::Horizontal;
    const int perLine = horizontal ? columns : rows;
    // The cells really occupied, not those available: 3 children where 5 columns fit use 3, so the
    // alignment places a grid three cells wide.
    const int usedX =
        horizontal ? std::min(columns, count) : std::min(columns, ceilDiv(count, rows));
    const int usedY = horizontal ? std::min(rows, ceilDiv(count, columns)) : std::min(rows, count);

    const Vec2 needed{float(usedX) * cellSize.x + float(usedX - 1) * spacing.x,
                      float(usedY) * cellSize.y + float(usedY - 1) * spacing.y};
    const Vec2 start{float(paddingLeft) + (inner.x - needed.x) * horizontalFraction(childAlignment),
                     float(paddingTop) + (inner.y - needed.y) * verticalFraction(childAlignment)};
    // Relies on the enumerators' order: odd values are the right corners, and values 2 and 3 the
    // lower ones.
    const int corner = static_cast<int>(startCorner);
    for (int i = 0; i < count; ++i) {
        int x = horizontal ? i % perLine : i / perLine;
        int y = horizontal ? i / perLine : i % perLine;
        if (corner % 2 == 1) {
            // Mirrors within the used columns: of 3, index 0 becomes 2.
            x = usedX - 1 - x;
        }
        if (corner / 2 == 1) {
            y = usedY - 1 - y;
        }
        RectTransform& cell = *cells[static_cast<std::size_t>(i)];
        cell.anchorMin = cell.anchorMax = Vec2(0, 1);
        cell.sizeDelta = cellSize;
        // From the parent's upper-left corner, y down; the anchored position is the pivot's.
        const Vec2 topLeft = start + Vec2(float(x), float(y)) * (cellSize + spacing);
        // A 100 by 100 cell at the corner with its pivot in the middle gets (50, -50).
        cell.anchoredPosition = {topLeft.x + cellSize.x * cell.pivot.x,
                                 -(topLeft.y + cellSize.y * (1 - cell.pivot.y))};
    }
}

} // namespace engine::ui
