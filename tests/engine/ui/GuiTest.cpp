/*
 * Checks the immediate-mode GUI, in which components draw by making calls from a callback that
 * runs in more than one pass per frame. A small painter component notes each pass and whether it
 * found the depth and colour at their defaults, then changes both and draws a rectangle. The tests
 * compare those notes and the resulting draw list, including its place after the canvases.
 */
#include "engine/ui/Gui.h"

#include "engine/render/Texture.h"
#include "UiFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::ui::Gui;
using engine::ui::GuiEventType;
using testing::ElementsAre;

namespace {

// Notes each GUI pass it sees and, in every pass, draws a rectangle at its depth and colour.
class Painter : public Behaviour {
public:
    // Shared by all painters and pointed at the running test's list. Null turns the notes off, and
    // drawing goes on without them.
    static inline std::vector<std::string>* passes = nullptr;
    std::string label = "p";
    int depth = 0;
    Color color = Color::white();
    Rect rect{0, 0, 10, 10};
    const Texture* texture = nullptr;

protected:
    void onGUI() override {
        if (passes != nullptr) {
            const bool repaint = Gui::event().type == GuiEventType::Repaint;
            passes->push_back(label + (repaint ? ".repaint" : ".layout"));
            // Has to be read before the setters below, which leave behind the very values that the
            // next painter must not see.
            passes->push_back(Gui::depth() == 0 && Gui::color() == Color::white() ? "fresh"
                                                                                  : "stale");
        }
        Gui::setDepth(depth);
        Gui::setColor(color);
        Gui::drawTexture(rect, texture);
    }
};

class GuiPasses : public ui_testing::UiFixture {
protected:
    GuiPasses() { Painter::passes = &passes; }
    // The list is a member of this class and is destroyed before the base fixture, so the shared
    // pointer must not outlive it.
    ~GuiPasses() override { Painter::passes = nullptr; }

    Painter& painter(std::string label, int depth) {
        auto& p = object(label).addComponent<Painter>();
        p.label = std::move(label);
        p.depth = depth;
        p.texture = white.get();
        return p;
    }

    std::shared_ptr<Texture> white = Texture::fromPixels(1, 1, std::vector<Color>{Color::white()});
    std::vector<std::string> passes;
};

TEST_F(GuiPasses, EachFrameRunsALayoutThenARepaintPassEachStartingFresh) {
    painter("a", 3);
    painter("b", 1);
    frames(1);
    // The two painters use different depths, yet run in the order they were made. Since a leaves
    // its depth at 3, b finding a fresh state shows that the reset happens between painters as
    // well as between passes.
    EXPECT_THAT(passes, ElementsAre("a.layout", "fresh", "b.layout", "fresh", "a.repaint", "fresh",
                                    "b.repaint", "fresh"));
    EXPECT_EQ(Gui::event().type, GuiEventType::Layout) << "outside the passes";
}

// The painters are made in the order 5, -2, 0 and the list must come out as 5, 0, -2, with the
// front one last so that it is drawn over the rest. Three entries from three painters show that
// the layout pass added none.
TEST_F(GuiPasses, OnlyTheRepaintPassDrawsAndLowerDepthIsInFront) {
    Painter& back = painter("back", 5);
    back.color = {1, 0, 0, 0.5f};
    Painter& front = painter("front", -2);
    front.rect = {100, 20, 300, 40};
    painter("middle", 0);
    frames(1);
    const ui::UiDrawList& drawn = ui().gui().painted();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, back.color);
    EXPECT_EQ(drawn[2].color, Color::white());
    // Measured from the top, drawn from the bottom of the 720-pixel screen.
    EXPECT_EQ(drawn[2].screen, (Rect{100, 720 - 20 - 40, 300, 40}));
    EXPECT_EQ(drawn[2].texture, white.get());
}

TEST_F(GuiPasses, AMissingTextureIsReportedAndDrawsNothing) {
    painter("none", 0).texture = nullptr;
    frames(1);
    EXPECT_TRUE(ui().gui().painted().empty());
    EXPECT_FALSE(takeErrors().empty());
}

TEST_F(GuiPasses, TheGuiIsDrawnOverTheCanvases) {
    image(canvas(), "panel", {0, 0}, {50, 50}).color = {0, 0, 1, 1};
    painter("fade", 0);
    frames(1);
    ui::UiDrawList list;
    // The list runs from back to front, so the GUI's rectangle must follow the canvas's panel.
    ui().draw(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(list[0].screen, (Rect{0, 0, 50, 50}));
    EXPECT_EQ(list[1].texture, white.get());
}

} // namespace
