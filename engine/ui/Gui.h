// The immediate-mode GUI that behaviours draw from onGUI: the frame calls onGUI twice, a
// layout pass then a repaint pass, and onGUI reads which one it is in. Drawing happens in the
// repaint pass only, tinted by the current GUI colour; what a behaviour draws at a lower depth
// is drawn in front. Rectangles are screen pixels from the top-left corner, y down, as
// immediate-mode GUIs measure them. The GUI is drawn over every canvas.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/ui/UiDrawList.h"

#include <cstdint>
#include <vector>

namespace engine {
class FrameLists;
class Texture;
} // namespace engine

namespace engine::ui {

enum class GuiEventType { Layout, Repaint };

struct GuiEvent {
    GuiEventType type = GuiEventType::Layout;
};

class Gui {
public:
    static const GuiEvent& event();
    // Both start each behaviour's onGUI afresh: white, depth 0.
    static Color color();
    static void setColor(Color color);
    static int depth();
    static void setDepth(int depth);
    // The texture must live until the frame has been drawn.
    static void drawTexture(const Rect& rect, const Texture* texture);

    // The frame's side: both passes over the behaviours with an onGUI step.
    void runPasses(FrameLists& lists, Vec2 screenSize);
    // What the last repaint pass drew, back to front, in screen pixels from the bottom left.
    const UiDrawList& painted() const { return m_painted; }

private:
    struct Command {
        int depth;
        UiQuad quad;
        std::size_t order; // call order, the tie-break between equal depths
    };
    static Gui& current();
    void resetState();

    GuiEvent m_event;
    Color m_color = Color::white();
    int m_depth = 0;
    float m_screenHeight = 0;
    std::vector<Command> m_commands;
    UiDrawList m_painted;
};

} // namespace engine::ui
