// Triangles submitted for the current frame, copied in so that the submitter's buffers need
// not outlive the call. What was submitted in an earlier frame is gone by the next one.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Triangles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class TriangleStore {
public:
    // Invalid index lists are refused, logged. `frame` is the current frame's number.
    void submit(const Triangles& triangles, std::uint64_t frame, std::uint32_t serial);
    // Adds this frame's triangles that `shows` lets through to `list`.
    void addTo(DrawList& list, std::uint64_t frame, const std::function<bool(int)>& shows) const;

private:
    struct Submission {
        std::shared_ptr<const Texture> texture;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        SortingLayer sortingLayer;
        int sortingOrder;
        float depth;
        int layer;
        std::uint32_t serial;
    };

    std::vector<Submission> m_submissions;
    std::vector<WorldVertex> m_vertices;
    std::vector<int> m_indices;
    std::uint64_t m_frame = 0;
};

} // namespace engine
