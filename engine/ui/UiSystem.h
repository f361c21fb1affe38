// The screen-space UI service: keeps the live canvases in drawing order, lays them out for
// the screen, turns the frame's pointers into events, runs the immediate-mode GUI passes and
// hands the renderer what to draw over the cameras' picture.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Triangles.h"
#include "engine/ui/CanvasRaycaster.h"
#include "engine/ui/ColliderPresses.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiDrawList.h"

#include <vector>

namespace engine {
class FrameLists;
class Renderer;
} // namespace engine

namespace engine::ui {

class Canvas;
class CanvasDrawable;
class Graphic;

class UiSystem {
public:
    UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    EventSystem& events() { return m_events; }
    Gui& gui() { return m_gui; }
    // The renderer's screen size, in pixels.
    static Vec2 screenSize();

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Root canvases, back to front: by sorting layer, then order in layer, then the order
    // they went live.
    const std::vector<Canvas*>& canvases();

    // Every root canvas fitted to the screen and laid out.
    void layout();
    // The frame's step before the updates: layout, then the input's pointers become events,
    // then presses on colliders.
    void update();
    void runGui(FrameLists& lists) { m_gui.runPasses(lists, screenSize()); }
    // The canvases back to front, then the GUI; laid out afresh, as the frame left things.
    void draw(UiDrawList& out);
    // This frame's drawing handed to the renderer, drawn over every camera's picture.
    void submit(Renderer& renderer);

private:
    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_roots;
    // Kept from frame to frame, so that a steady frame takes nothing from the heap.
    std::vector<PointerSample> m_pointers;
    std::vector<const CanvasDrawable*> m_drawables;
    CanvasRaycaster m_raycaster;
    EventSystem m_events;
    ColliderPresses m_colliderPresses;
    Gui m_gui;
    UiDrawList m_drawn;
    std::vector<WorldVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace engine::ui
