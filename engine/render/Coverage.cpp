/*
 * Marks the square cells of an image that hold, or border on, a pixel with non-zero alpha, and
 * turns the marked cells of an area into a few rectangles. The constructor fills the grid once;
 * pieces() only reads it. It scales the area to texels, finds runs of marked cells row by row, and
 * joins equal runs of successive rows into blocks.
 */
#include "engine/render/Coverage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Run {
    int first;
    int last; // one past
    int fromRow;
    // Leaves fromRow out on purpose: a run must equal the block above it although the two began on
    // different rows.
    friend bool operator==(const Run& a, const Run& b) {
        return a.first == b.first && a.last == b.last;
    }
};

} // namespace

// A tier with 0.5 texels per pixel gets cells of 16 texels, and a cell is never smaller than one.
// Columns and rows are rounded up, so a partly filled cell at the right or bottom edge still
// counts.
Coverage::Coverage(const std::uint8_t* rgba, int width, int height, int pitch, Vec2 texelsPerPixel)
    : m_texelsPerPixel(texelsPerPixel),
      m_cell(std::max(1, int(std::lround(kCell * std::min(texelsPerPixel.x, texelsPerPixel.y))))),
      m_columns((width + m_cell - 1) / m_cell), m_rows((height + m_cell - 1) / m_cell),
      m_visible(std::size_t(m_columns) * std::size_t(m_rows), 0), m_opaque(true) {
    std::vector<std::uint8_t> rowCells(static_cast<std::size_t>(m_columns));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba + std::ptrdiff_t(y) * pitch;
        // Once one pixel is not opaque the answer is settled, and the condition skips this scan
        // for the remaining rows too.
        for (int x = 0; x < width && m_opaque; ++x) {
            m_opaque = row[x * 4 + 3] == 255;
        }
        // A cell counts the pixel on either side of it too: bilinear sampling inside the cell
        // reaches that far.
        for (int column = 0; column < m_columns; ++column) {
            const int from = std::max(0, column * m_cell - 1);
            const int to = std::min(width, column * m_cell + m_cell + 1);
            std::uint8_t seen = 0;
            for (int x = from; x < to && seen == 0; ++x) {
                seen = row[x * 4 + 3] != 0 ? 1 : 0;
            }
            rowCells[std::size_t(column)] = seen;
        }
        // The same one-pixel border, vertically: with cells of 32, pixel row 32 marks cell row 0
        // (31 / 32) as well as cell row 1 (33 / 32).
        const int firstRow = std::max(0, y - 1) / m_cell;
        const int lastRow = std::min(height - 1, y + 1) / m_cell;
        for (int cellRow = firstRow; cellRow <= lastRow; ++cellRow) {
            std::uint8_t* cells = &m_visible[std::size_t(cellRow) * std::size_t(m_columns)];
            for (int column = 0; column < m_columns; ++column) {
                cells[column] |= rowCells[std::size_t(column)];
            }
        }
    }
}

std::vector<Rect> Coverage::pieces(const Rect& asked) const {
    const Rect area{asked.x * m_texelsPerPixel.x, asked.y * m_texelsPerPixel.y,
                    asked.width * m_texelsPerPixel.x, asked.height * m_texelsPerPixel.y};
    std::vector<Rect> out;
    // Written as negated comparisons so that a NaN size is refused too; a default-made Coverage
    // has no columns and gives no pieces.
    if (m_columns == 0 || !(area.width > 0) || !(area.height > 0)) {
        return out;
    }
    const float right = area.x + area.width;
    const float bottom = area.y + area.height;
    // The clamps keep the scan inside the grid, and an area wholly beside the image gets an empty
    // range instead of a reversed one.
    const int firstColumn = std::clamp(int(std::floor(area.x / m_cell)), 0, m_columns);
    const int lastColumn = std::clamp(int(std::ceil(right / m_cell)), firstColumn, m_columns);
    const int firstRow = std::clamp(int(std::floor(area.y / m_cell)), 0, m_rows);
    const int lastRow = std::clamp(int(std::ceil(bottom / m_cell)), firstRow, m_rows);
    // Cuts the block to the area before making fractions: for an area from 10 to 50 and a cell
    // from 0 to 32, the piece starts at 0 and is 22 / 40 = 0.55 wide.
    const auto emit = [&](const Run& run, int toRow) {
        const float x0 = std::max(area.x, float(run.first * m_cell));
        const float x1 = std::min(right, float(run.last * m_cell));
        const float y0 = std::max(area.y, float(run.fromRow * m_cell));
        const float y1 = std::min(bottom, float(toRow * m_cell));
        out.push_back({(x0 - area.x) / area.width, (y0 - area.y) / area.height,
                       (x1 - x0) / area.width, (y1 - y0) / area.height});
    };
    std::vector<Run> open;
    std::vector<Run> row;
    for (int cellRow = firstRow; cellRow < lastRow; ++cellRow) {
        row.clear();
        for (int column = firstColumn; column < lastColumn;) {
            if (!visible(column, cellRow)) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < lastColumn && visible(column, cellRow)) {
                ++column;
            }
            row.push_back({first, column, cellRow});
        }
        // A block goes on while the next row repeats its run exactly.
        for (Run& run : row) {
            const auto same = std::find(open.begin(), open.end(), run);
            if (same != open.end()) {
                run.fromRow = same->fromRow;
            }
        }
        // A block whose run is missing from this row ends at the row's top. If rows 0 and 1 hold
        // columns 2 to 5 and row 2 only 2 to 4, the first block is emitted with two rows and a new
        // one opens at row 2.
        for (const Run& block : open) {
            if (std::find(row.begin(), row.end(), block) == row.end()) {
                emit(block, cellRow);
            }
        }
        open.swap(row);
    }
    // Blocks that reach the last row have no following row to close them.
    for (const Run& block : open) {
        emit(block, lastRow);
    }
    return out;
}

} // namespace engine
