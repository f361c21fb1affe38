// The frame's touch list from sequences of finger events: phases, finger ids, and the rule
// that a finger down and up between two frames is seen in both.
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <map>
#include <sstream>

using namespace engine;

namespace {

struct PhaseCase {
    const char* name;
    // Per frame, the events sent before it: "d0" down, "m0" move, "u0" up, "c0" cancel of
    // platform finger 0; "lost" the window losing focus.
    std::vector<std::vector<std::string>> events;
    // Per frame, each touch as "<fingerId>:<phase>", in list order.
    std::vector<std::string> expected;
};

const char* phaseName(TouchPhase phase) {
    // There is no default case, so a compiler can warn when a phase is added and not named here.
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Stationary:
        return "stationary";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::Cancelled:
        return "cancelled";
    }
    return "?";
}

class TouchPhaseTest : public testing_support::EngineTest,
                       public ::testing::WithParamInterface<PhaseCase> {
protected:
    void send(const std::string& event) {
        if (event == "lost") {
            Engine::input().handleEvent({.type = InputEvent::Type::FocusLost});
            return;
        }
        // An unknown letter makes at() throw, so a slip in the table fails its test instead of
        // being skipped.
        static const std::map<char, TouchPhase> phases{{'d', TouchPhase::Began},
                                                       {'m', TouchPhase::Moved},
                                                       {'u', TouchPhase::Ended},
                                                       {'c', TouchPhase::Cancelled}};
        const int finger = std::stoi(event.substr(1));
        // The position depends on the finger alone, so a move goes to the very point of the down.
        // The table's "moved" therefore follows from the event, not from a change of place.
        Engine::input().injectTouch(finger, phases.at(event[0]), {10.0f * float(finger), 20});
    }

    static std::string describe() {
        std::ostringstream text;
        for (const Touch& touch : Engine::input().touches()) {
            // Nothing has been written before the first touch, so only later ones get a space in
            // front.
            text << (text.tellp() > 0 ? " " : "") << touch.fingerId << ":"
                 << phaseName(touch.phase);
        }
        return text.str();
    }
};

TEST_P(TouchPhaseTest, FramesShowTheExpectedTouches) {
    const PhaseCase& c = GetParam();
    // The expected list sets how many frames run. Frames beyond the end of the events get none,
    // which is how a case checks what follows its last event.
    for (std::size_t frame = 0; frame < c.expected.size(); ++frame) {
        if (frame < c.events.size()) {
            for (const std::string& event : c.events[frame]) {
                send(event);
            }
        }
        frames(1);
        EXPECT_EQ(describe(), c.expected[frame]) << "frame " << frame + 1;
    }
}

// A frame shows one phase per touch, so events that would hide one wait: "d0 u0 d0" sent together
// takes three frames to appear as began, ended, began. A move in the frame of the down is
// absorbed, and the touch is stationary next. Ids are the lowest free ones, whatever the
// platform's number: fingers 7 and 3 get 0 and 1, and after 7 has lifted, finger 9 gets 0 but is
// listed last. An ended touch keeps its id for that frame, so a finger landing in it gets 2 while
// 0 and 1 are in use.
const PhaseCase kPhaseCases[] = {
    {"TapOverSeveralFrames", {{"d0"}, {}, {"u0"}}, {"0:began", "0:stationary", "0:ended", ""}},
    {"TapBetweenTwoFrames", {{"d0", "u0"}}, {"0:began", "0:ended", ""}},
    {"DragMovesThenRests",
     {{"d0"}, {"m0", "m0"}, {}, {"u0"}},
     {"0:began", "0:moved", "0:stationary", "0:ended", ""}},
    {"MoveInTheFrameItBeganStaysBegan", {{"d0", "m0"}}, {"0:began", "0:stationary"}},
    {"DownUpDownBetweenTwoFrames", {{"d0", "u0", "d0"}}, {"0:began", "0:ended", "0:began"}},
    {"UpThenDownAgainWaitsForTheIdToFree",
     {{"d0"}, {"u0", "d0"}},
     {"0:began", "0:ended", "0:began"}},
    {"CancelEndsATouch", {{"d0"}, {"c0"}}, {"0:began", "0:cancelled", ""}},
    {"FocusLossCancelsEveryTouch",
     {{"d0", "d1"}, {"lost"}},
     {"0:began 1:began", "0:cancelled 1:cancelled", ""}},
    {"FocusLossRightAfterADown", {{"d0", "lost"}}, {"0:began", "0:cancelled", ""}},
    {"FocusLossCancelsATouchStillWaiting",
     {{"d0", "u0", "d0", "lost"}},
     {"0:began", "0:ended", "0:began", "0:cancelled", ""}},
    {"EventsOfAFingerNeverDownAreIgnored", {{"m4", "u4", "c4"}}, {""}},
    {"ASecondDownOfAFingerIsIgnored", {{"d0"}, {"d0"}}, {"0:began", "0:stationary"}},
    {"FingersGetIdsInOrder",
     {{"d7", "d3"}, {"d5"}},
     {"0:began 1:began", "0:stationary 1:stationary 2:began"}},
    {"TheLowestFreeIdIsReused",
     {{"d7"}, {"d3"}, {"u7"}, {}, {"d9"}},
     {"0:began", "0:stationary 1:began", "0:ended 1:stationary", "1:stationary",
      "1:stationary 0:began"}},
    {"AnIdIsFreeOnlyAfterItsEndedFrame",
     {{"d1", "d2"}, {"u1", "d3"}},
     {"0:began 1:began", "0:ended 1:stationary 2:began"}},
};

INSTANTIATE_TEST_SUITE_P(Sequences, TouchPhaseTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
