/*
 * Collects the quads that onGUI code asks for and turns them into a sorted draw list. The static
 * calls work on the one Gui held by the UiSystem service, so colour and depth are shared state.
 * drawTexture stores the colour and depth of the moment with each quad, and runPasses sorts the
 * stored commands into m_painted once both passes are over.
 */
#include "engine/ui/Gui.h"

#include "engine/base/Service.h"
#include "engine/core/FrameLists.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui {

Gui& Gui::current() {
    return service<UiSystem>().gui();
}

const GuiEvent& Gui::event() {
    return current().m_event;
}

Color Gui::color() {
    return current().m_color;
}

void Gui::setColor(Color color) {
    current().m_color = color;
}

int Gui::depth() {
    return current().m_depth;
}

void Gui::setDepth(int depth) {
    current().m_depth = depth;
}

void Gui::drawTexture(const Rect& rect, const Texture* texture) {
    Gui& gui = current();
    if (texture == nullptr) {
        Log::error("Gui::drawTexture was given no texture");
        return;
    }
    if (gui.m_event.type != GuiEventType::Repaint) {
        return;
    }
    // Flips y from top-down to bottom-up: a rectangle at y 10, 20 high, on a screen 600 high gets
    // its bottom edge at 570.
    const Rect screen{rect.x, gui.m_screenHeight - rect.y - rect.height, rect.width, rect.height};
    UiQuad quad;
    quad.texture = texture;
    quad.screen = screen;
    quad.color = gui.m_color;
    gui.m_commands.push_back({gui.m_depth, quad, gui.m_commands.size()});
}

void Gui::resetState() {
    m_color = Color::white();
    m_depth = 0;
}

void Gui::runPasses(FrameLists& lists, Vec2 screenSize) {
    m_screenHeight = screenSize.y;
    m_commands.clear();
    for (GuiEventType pass : {GuiEventType::Layout, GuiEventType::Repaint}) {
        m_event.type = pass;
        lists.runOnGUI([this] { resetState(); });
    }
    resetState();
    // Outside the passes the event reads Layout, so a drawTexture call made there adds no command.
    m_event.type = GuiEventType::Layout;
    // Deeper first, so lower depths end up in front; equal depths keep their call order. The
    // order is part of the key because std::stable_sort would take a buffer from the heap
    // every frame.
    std::sort(m_commands.begin(), m_commands.end(), [](const Command& a, const Command& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    m_painted.clear();
    for (const Command& command : m_commands) {
        m_painted.push_back(command.quad);
    }
}

} // namespace engine::ui
