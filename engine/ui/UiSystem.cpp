/*
 * Turns the live canvases into a sorted list of roots and that list into overlay submissions for
 * the renderer. canvases() rebuilds m_roots on each call, and layout() goes through it, so
 * update() and draw() both begin with layout() to work on a fresh order. draw() gathers rectangles
 * from the canvases and then the GUI; submit() packs neighbouring ones into shared vertex and
 * index buffers.
 */
#include "engine/ui/UiSystem.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerInput.h"

#include <algorithm>

namespace engine::ui {

UiSystem::UiSystem() : m_raycaster(m_roots) {
    m_events.addRaycaster(m_raycaster);
}

Vec2 UiSystem::screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UiSystem::addCanvas(Canvas& canvas) {
    m_canvases.push_back(&canvas);
}

// Both lists drop the pointer: m_roots is only rebuilt at the next canvases() call and would keep
// it until then.
void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
    std::erase(m_roots, &canvas);
}

// The returned reference is to m_roots itself, so the next call rewrites what an earlier caller
// still holds.
const std::vector<Canvas*>& UiSystem::canvases() {
    // Sorting fields and parents may change at any time; the sort is cheap for a few canvases.
    m_roots.clear();
    for (Canvas* canvas : m_canvases) {
        if (canvas->isRootCanvas()) {
            m_roots.push_back(canvas);
        }
    }
    // Order in layer counts only within one layer: order 5 in a back layer still draws before
    // order 0 in a front one.
    auto drawsBefore = [](const Canvas* a, const Canvas* b) {
        const int layerA = sortingLayerOrder(a->sortingLayer);
        const int layerB = sortingLayerOrder(b->sortingLayer);
        return layerA != layerB ? layerA < layerB : a->sortingOrder < b->sortingOrder;
    };
    // A stable insertion sort: std::stable_sort takes a scratch buffer from the heap, and this
    // runs several times every frame.
    for (std::size_t i = 1; i < m_roots.size(); ++i) {
        Canvas* const canvas = m_roots[i];
        std::size_t at = i;
        // The comparison is strict, so equal canvases stay in the order they were added. Orders 0,
        // 2, 1 become 0, 1, 2 by shifting the 2 and stopping at the 0.
        for (; at > 0 && drawsBefore(canvas, m_roots[at - 1]); --at) {
            m_roots[at] = m_roots[at - 1];
        }
        m_roots[at] = canvas;
    }
    return m_roots;
}

void UiSystem::layout() {
    const Vec2 screen = screenSize();
    for (Canvas* canvas : canvases()) {
        canvas->layout(screen);
    }
}

void UiSystem::update() {
    layout();
    pointerSamples(service<Input>(), m_pointers);
    m_events.process(m_pointers);
    m_colliderPresses.process(service<Input>());
}

void UiSystem::draw(UiDrawList& out) {
    layout();
    // m_roots can be read directly because layout() has just rebuilt it.
    for (const Canvas* canvas : m_roots) {
        m_drawables.clear();
        canvas->collectDrawables(m_drawables);
        for (const CanvasDrawable* graphic : m_drawables) {
            graphic->draw(out);
        }
    }
    out.insert(out.end(), m_gui.painted().begin(), m_gui.painted().end());
}

void UiSystem::submit(Renderer& renderer) {
    m_drawn.clear();
    draw(m_drawn);
    auto send = [&renderer](const Texture* texture, std::span<const WorldVertex> vertices,
                            std::span<const int> indices) {
        // The texture pointer below has an empty owner, so letting go of it does not delete the
        // texture.
        Triangles triangles;
        // The elements hold their textures until the frame is drawn, later in this frame.
        triangles.texture =
            std::shared_ptr<const Texture>(std::shared_ptr<const Texture>(), texture);
        triangles.vertices = vertices;
        triangles.indices = indices;
        triangles.sortingLayer = SortingLayer::UI;
        renderer.submitOverlay(triangles);
    };
    // Runs of rectangles on one texture go as one submission, in drawing order.
    for (std::size_t first = 0; first < m_drawn.size();) {
        if (!m_drawn[first].vertices.empty()) {
            send(m_drawn[first].texture, m_drawn[first].vertices, m_drawn[first].indices);
            ++first;
            continue;
        }
        std::size_t end = first;
        m_vertices.clear();
        m_indices.clear();
        // Only neighbours are joined, which keeps the drawing order: textures A, A, B, A make
        // three submissions. The first rectangle always passes the test, so each round moves
        // forward.
        for (; end < m_drawn.size() && m_drawn[end].vertices.empty() &&
               m_drawn[end].texture == m_drawn[first].texture;
             ++end) {
            const UiQuad& q = m_drawn[end];
            const Rect& r = q.screen;
            const int at = static_cast<int>(m_vertices.size());
            // Screen y grows upwards, so the lower edge takes its v from uvBottomRight.
            m_vertices.push_back({{r.x, r.y}, {q.uvTopLeft.x, q.uvBottomRight.y}, q.color});
            m_vertices.push_back({{r.x + r.width, r.y}, q.uvBottomRight, q.color});
            m_vertices.push_back(
                {{r.x + r.width, r.y + r.height}, {q.uvBottomRight.x, q.uvTopLeft.y}, q.color});
            m_vertices.push_back({{r.x, r.y + r.height}, q.uvTopLeft, q.color});
            // Two triangles per rectangle, offset by the vertices before it: the second one in a
            // run gets 4, 5, 6, 4, 6, 7.
            for (int corner : {0, 1, 2, 0, 2, 3}) {
                m_indices.push_back(at + corner);
            }
        }
        send(m_drawn[first].texture, m_vertices, m_indices);
        first = end;
    }
}

} // namespace engine::ui
