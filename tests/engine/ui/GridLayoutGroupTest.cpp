/*
 * Checks where a grid layout puts its children for different start corners, axes, constraints and
 * alignments. Each case builds the same small grid with a number of tiny cells, runs one layout
 * and compares every cell's upper-left corner and size with the table. The grid's position on the
 * canvas is subtracted first, so the table holds plain offsets from the grid's corner.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "UiFixture.h"

using namespace engine;
using engine::TextAnchor;
using engine::ui::GridAxis;
using engine::ui::GridConstraint;
using engine::ui::GridCorner;
using engine::ui::GridLayoutGroup;

namespace {

struct GridCase {
    const char* name;
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    TextAnchor alignment;
    // Counts the active cells and must equal the number of expected corners.
    int children;
    // Upper-left corners of the cells, from the grid's upper-left corner, y up.
    std::vector<Vec2> expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as the type.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

// A 40 × 30 grid of 10 × 10 cells, 2 apart: three columns fit, and two rows.
class GridLayout : public ui_testing::UiFixture, public testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, PlacesCellsFromTheStartCornerAlongTheStartAxis) {
    const GridCase& c = GetParam();
    // Spans 40 by 30, and its upper-left corner {100, 530} is the origin subtracted in the checks
    // below.
    auto& gridRect = element(canvas(), "grid", {100, 500}, {140, 530});
    auto& grid = gridRect.gameObject().addComponent<GridLayoutGroup>();
    grid.cellSize = {10, 10};
    grid.spacing = {2, 2};
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    grid.constraint = c.constraint;
    // Set for all cases but read by the fixed ones. The flexible cases still put three cells in a
    // row, which shows that it does not limit them.
    grid.constraintCount = 2;
    grid.childAlignment = c.alignment;
    std::vector<ui::RectTransform*> cells;
    for (int i = 0; i < c.children; ++i) {
        // Starts at 1 by 1, so a final size of 10 by 10 can only come from the grid.
        cells.push_back(&element(gridRect, "cell", {0, 0}, {1, 1}));
    }
    // An inactive child must take up no cell. If it were counted, the single centred cell and the
    // two aligned to the lower right would be shifted to make room for it.
    element(gridRect, "hidden", {0, 0}, {1, 1}).gameObject().setActive(false);
    ui().layout();
    // Stops the test on a mismatch, because the loop indexes the expected corners by cell number.
    ASSERT_EQ(cells.size(), c.expected.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Corner 1 is the upper left. Corner 2 minus corner 0 runs from lower left to upper right,
        // which is the size.
        const auto corners = cells[i]->worldCorners();
        EXPECT_EQ(Vec2(corners[1]) - Vec2(100, 530), c.expected[i]) << "cell " << i;
        EXPECT_EQ(Vec2(corners[2]) - Vec2(corners[0]), Vec2(10, 10)) << "cell " << i;
    }
}

// Cells start 12 apart, so three columns take 34 of the 40 and a fourth would need 46. Start
// corners work inside the block of used cells, not the whole grid: from the upper right the first
// cell is at x = 24, not 30, as the block itself is aligned to the left. Two fixed columns wrap
// the third cell though it would fit. One centred cell lands at (40 - 10) / 2 = 15 and -(30 - 10)
// / 2 = -10. Two cells are 22 wide, so aligned right they begin at 18.
INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         testing::Values(GridCase{"RowsFromUpperLeft",
                                                  GridCorner::UpperLeft,
                                                  GridAxis::Horizontal,
                                                  GridConstraint::Flexible,
                                                  TextAnchor::UpperLeft,
                                                  5,
                                                  {{0, 0}, {12, 0}, {24, 0}, {0, -12}, {12, -12}}},
                                         GridCase{"RowsFromUpperRight",
                                                  GridCorner::UpperRight,
                                                  GridAxis::Horizontal,
                                                  GridConstraint::Flexible,
                                                  TextAnchor::UpperLeft,
                                                  4,
                                                  {{24, 0}, {12, 0}, {0, 0}, {24, -12}}},
                                         GridCase{"RowsFromLowerLeft",
                                                  GridCorner::LowerLeft,
                                                  GridAxis::Horizontal,
                                                  GridConstraint::Flexible,
                                                  TextAnchor::UpperLeft,
                                                  4,
                                                  {{0, -12}, {12, -12}, {24, -12}, {0, 0}}},
                                         GridCase{"ColumnsOfTwoRows",
                                                  GridCorner::UpperLeft,
                                                  GridAxis::Vertical,
                                                  GridConstraint::FixedRowCount,
                                                  TextAnchor::UpperLeft,
                                                  3,
                                                  {{0, 0}, {0, -12}, {12, 0}}},
                                         GridCase{"TwoFixedColumns",
                                                  GridCorner::UpperLeft,
                                                  GridAxis::Horizontal,
                                                  GridConstraint::FixedColumnCount,
                                                  TextAnchor::UpperLeft,
                                                  3,
                                                  {{0, 0}, {12, 0}, {0, -12}}},
                                         GridCase{"OneCellCentred",
                                                  GridCorner::UpperLeft,
                                                  GridAxis::Horizontal,
                                                  GridConstraint::Flexible,
                                                  TextAnchor::MiddleCenter,
                                                  1,
                                                  {{15, -10}}},
                                         GridCase{"TwoCellsLowerRight",
                                                  GridCorner::UpperLeft,
                                                  GridAxis::Horizontal,
                                                  GridConstraint::Flexible,
                                                  TextAnchor::LowerRight,
                                                  2,
                                                  {{18, -20}, {30, -20}}}),
                         [](const testing::TestParamInfo<GridCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
