/*
 * Gathers one frame's triangles into shared vertex and index arrays and replays them into a draw
 * list. submit appends a copy of the geometry and a record of where its slices lie; addTo cuts
 * those slices out again for the records whose layer is shown. The frame number ties the two: the
 * first accepted submission of another frame drops what was held, and addTo adds nothing when
 * asked for a frame other than the held one.
 */
#include "engine/render/TriangleStore.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

void TriangleStore::submit(const Triangles& triangles, std::uint64_t frame, std::uint32_t serial) {
    const std::size_t vertexCount = triangles.vertices.size();
    // An empty index list passes, as 0 is a multiple of 3 and there is no index to fail.
    const bool valid = triangles.indices.size() % 3 == 0 &&
                       std::all_of(triangles.indices.begin(), triangles.indices.end(),
                                   [&](int i) { return i >= 0 && std::size_t(i) < vertexCount; });
    if (!valid) {
        Log::error("Submitted triangles refused: {} indices into {} vertices are not whole "
                   "triangles of those vertices",
                   triangles.indices.size(), vertexCount);
        return;
    }
    if (m_frame != frame) {
        m_submissions.clear();
        m_vertices.clear();
        m_indices.clear();
        m_frame = frame;
    }
    // The array sizes before the inserts are this submission's offsets, so the record must come
    // first: after one of 4 vertices and 6 indices, the next starts at 4 and 6. Indices stay
    // relative to their own submission's vertices.
    m_submissions.push_back({triangles.texture, std::uint32_t(m_vertices.size()),
                             std::uint32_t(vertexCount), std::uint32_t(m_indices.size()),
                             std::uint32_t(triangles.indices.size()), triangles.sortingLayer,
                             triangles.sortingOrder, triangles.depth, triangles.layer, serial});
    m_vertices.insert(m_vertices.end(), triangles.vertices.begin(), triangles.vertices.end());
    m_indices.insert(m_indices.end(), triangles.indices.begin(), triangles.indices.end());
}

void TriangleStore::addTo(DrawList& list, std::uint64_t frame,
                          const std::function<bool(int)>& shows) const {
    if (m_frame != frame) {
        return;
    }
    for (const Submission& s : m_submissions) {
        if (shows(s.layer)) {
            list.addTriangles(s.texture.get(),
                              std::span(m_vertices).subspan(s.firstVertex, s.vertexCount),
                              std::span(m_indices).subspan(s.firstIndex, s.indexCount),
                              s.sortingLayer, s.sortingOrder, s.depth, s.serial);
        }
    }
}

} // namespace engine
