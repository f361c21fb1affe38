#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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

void UiSystem::removeCanvas(Canvas& canvas) {
    std::erase(m_canvases, &canvas);
    std::erase(m_roots, &canvas);
}

const std::vector<Canvas*>& UiSystem::canvases() {
    // Sorting fields and parents may change at any time; the sort is cheap for a few canvases.
    m_roots.clear();
    for (Canvas* canvas : m_canvases) {
        if (canvas->isRootCanvas()) {
            m_roots.push_back(canvas);
        }
    }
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
    pointerSamples(Engine::input(), m_pointers);
    m_events.process(m_pointers);
}

void UiSystem::draw(UiDrawList& out) {
    layout();
    for (const Canvas* canvas : m_roots) {
        m_graphics.clear();
        canvas->collectGraphics(m_graphics);
        for (const Graphic* graphic : m_graphics) {
            graphic->draw(out);
        }
    }
    out.insert(out.end(), m_gui.painted().begin(), m_gui.painted().end());
}

} // namespace engine::ui
