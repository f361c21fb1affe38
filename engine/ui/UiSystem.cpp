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
    std::stable_sort(m_roots.begin(), m_roots.end(), [](const Canvas* a, const Canvas* b) {
        const int layerA = sortingLayerOrder(a->sortingLayer);
        const int layerB = sortingLayerOrder(b->sortingLayer);
        return layerA != layerB ? layerA < layerB : a->sortingOrder < b->sortingOrder;
    });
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
    const std::vector<PointerSample> pointers = pointerSamples(Engine::input());
    m_events.process(pointers);
}

void UiSystem::draw(UiDrawList& out) {
    layout();
    std::vector<const Graphic*> graphics;
    for (const Canvas* canvas : m_roots) {
        graphics.clear();
        canvas->collectGraphics(graphics);
        for (const Graphic* graphic : graphics) {
            graphic->draw(out);
        }
    }
    out.insert(out.end(), m_gui.painted().begin(), m_gui.painted().end());
}

} // namespace engine::ui
