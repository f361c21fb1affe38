// Mouse buttons from sequences of presses and releases: down and up for one frame each, held
// in between, and a click between two frames seen in both.
#include "engine/input/Input.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

struct MouseCase {
    const char* name;
    // Per frame, the events sent before it: "p0" press, "r0" release of button 0.
    std::vector<std::vector<std::string>> events;
    // Per frame, the states of `button`: "down held up", the words that are true.
    std::vector<std::string> expected;
    int button = 0;
};

class MouseTest : public testing_support::EngineTest,
                  public ::testing::WithParamInterface<MouseCase> {
protected:
    static std::string describe(int button) {
        const Input& input = Engine::input();
        std::string text;
        for (const auto& [on, word] : {std::pair{input.getMouseButtonDown(button), "down"},
                                       std::pair{input.getMouseButton(button), "held"},
                                       std::pair{input.getMouseButtonUp(button), "up"}}) {
            if (on) {
                text += (text.empty() ? "" : " ") + std::string(word);
            }
        }
        return text;
    }
};

TEST_P(MouseTest, FramesShowTheExpectedButtonStates) {
    const MouseCase& c = GetParam();
    for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
        if (frame < c.events.size()) {
            for (const std::string& event : c.events[frame]) {
                Engine::input().injectMouseButton(event[1] - '0', event[0] == 'p', {5, 5});
            }
        }
        frames(1);
        EXPECT_EQ(describe(c.button), c.expected[frame]) << "frame " << frame + 1;
    }
}

const MouseCase kMouseCases[] = {
    {"ClickOverSeveralFrames", {{"p0"}, {}, {"r0"}}, {"down held", "held", "up", ""}},
    {"ClickBetweenTwoFrames", {{"p0", "r0"}}, {"down held", "up", ""}},
    {"DoubleClickBetweenTwoFrames",
     {{"p0", "r0", "p0", "r0"}},
     {"down held", "up", "down held", "up", ""}},
    {"ReleaseThenPressBetweenTwoFrames", {{"p0"}, {"r0", "p0"}}, {"down held", "up", "down held"}},
    {"AReleaseWithoutAPressDoesNothing", {{"r0"}}, {""}},
    {"OtherButtonsLeaveTheLeftAlone", {{"p1", "p2"}}, {""}},
    {"TheRightButtonIsButtonOne", {{"p1"}, {"r1"}}, {"down held", "up"}, 1},
};

INSTANTIATE_TEST_SUITE_P(Sequences, MouseTest, ::testing::ValuesIn(kMouseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
