// Where a texture has anything to show, in square cells of its pixels. A sprite drawn as the
// few rectangles that hold its visible cells leaves out the transparent rest (a glow's corners,
// a frame's empty middle), which a software rasteriser would otherwise fill pixel by pixel
// for nothing.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Coverage {
public:
    // A cell's side in pixels of the areas asked about: a smaller tier's cells take as many of
    // its texels as stand for that, so that it leaves out as much as the full art would.
    static constexpr int kCell = 32;

    Coverage() = default;
    // `rgba`: width × height pixels of four bytes, alpha last, rows `pitch` bytes apart.
    // `texelsPerPixel`: how many of them stand for one pixel of the areas that pieces() is
    // asked about (below 1 for a smaller tier of the art than the one those areas measure).
    Coverage(const std::uint8_t* rgba, int width, int height, int pitch,
             Vec2 texelsPerPixel = {1, 1});

    // Every pixel fully opaque.
    bool opaque() const { return m_opaque; }
    // Rectangles that together hold every pixel of `area` (pixels, y down) that is not fully
    // transparent, with room for bilinear sampling at their edges: a pixel drawn outside them
    // would sample nothing but transparency. They are fractions of the area from its upper-left
    // corner; adjacent cells merge into rows, equal rows into blocks. Empty when the whole area
    // is transparent.
    std::vector<Rect> pieces(const Rect& area) const;

private:
    bool visible(int column, int row) const {
        return m_visible[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)] != 0;
    }

    Vec2 m_texelsPerPixel{1, 1};
    int m_cell = kCell; // in texels
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_visible;
    bool m_opaque = false;
};

} // namespace engine
