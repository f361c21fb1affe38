// What the menu puts behind the parental gate: buttons whose action waits for the gate's
// right answer, and a hidden sequence of keys that shows a surprise.
#include "game/monetisation/ParentalGuard.h"

#include "engine/ui/Button.h"
#include "game/monetisation/SecretSequence.h"
#include "ParentalGateFixture.h"

#include <gmock/gmock.h>

using engine::GameObject;
using game::ParentalGuard;
using game::SecretSequence;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Tests that tap guard buttons on the fixture's single gate. Since the guards share that gate, a
// test with two of them can tell which one the gate answers.
class ParentalGuardTest : public gate_testing::ParentalGateFixture {
protected:
    // A guard button showing a hidden panel of its own, counting its unlocks; started.
    ParentalGuard& guard(const std::string& name) {
        GameObject& panel = object(name + "Panel");
        panel.setActive(false);
        auto& guard = object(name).addComponent<ParentalGuard>();
        guard.gate = &gate();
        guard.panel = &panel;
        // The name is captured by value because callers pass temporary strings, which are gone
        // long before the gate is answered.
        guard.onUnlock.addListener([this, name] { unlockedBy.push_back(name); });
        // The guard gets a frame to start before a test taps it.
        frames(1);
        return guard;
    }
    // guard() adds no Button of its own, so this relies on one being on the object once the
    // ParentalGuard is there.
    static void tap(ParentalGuard& guard) {
        guard.gameObject().getComponent<engine::ui::Button>()->press();
    }
    // The question the gate drew, typed right.
    void answer() {
        // The three numbers are copied into the argument before the first key goes in, so a gate
        // that redraws its order while handling keys cannot change what is typed.
        const std::vector<int>& order = gate().passBlockPanel;
        press({order[0], order[1], order[2]});
    }

    // Names in the order the guards were unlocked; a guard unlocked twice would appear twice.
    std::vector<std::string> unlockedBy;
};

TEST_F(ParentalGuardTest, ATapAsksTheGateAndOnlyItsAnswerShowsThePanel) {
    ParentalGuard& settings = guard("Settings");
    tap(settings);
    EXPECT_TRUE(gate().isOpen());
    EXPECT_FALSE(settings.panel->activeSelf()) << "not before the answer";
    answer();
    EXPECT_TRUE(settings.panel->activeSelf());
    EXPECT_THAT(unlockedBy, ElementsAre("Settings"));
    EXPECT_FALSE(shown());
}

TEST_F(ParentalGuardTest, AGateClosedByWrongKeysOrItsCloseButtonLeavesThePanelHidden) {
    ParentalGuard& settings = guard("Settings");
    tap(settings);
    // The step by one, modulo 9, stays within 0 to 8 and differs from the first number asked: 3
    // gives 4 and 8 gives 0. The answer is therefore wrong from its first key, whatever was drawn.
    const int wrong = (gate().passBlockPanel[0] + 1) % 9;
    press({wrong, wrong, wrong});
    tap(settings);
    gate().closeUnlockPanel();
    EXPECT_FALSE(settings.panel->activeSelf());
    EXPECT_TRUE(unlockedBy.empty());
}

// Closing the first question must also drop the request of the guard that asked it; otherwise the
// answer to the second question would open both panels.
TEST_F(ParentalGuardTest, TheGuardAskingLastIsTheOneAnswered) {
    ParentalGuard& settings = guard("Settings");
    ParentalGuard& moreApps = guard("MoreApps");
    tap(settings);
    gate().closeUnlockPanel();
    tap(moreApps);
    answer();
    EXPECT_THAT(unlockedBy, ElementsAre("MoreApps"));
    EXPECT_FALSE(settings.panel->activeSelf());
}

// How a question ends, and what the guard that asked raises for it.
class ParentalGuardEndings;
// The case names member functions of the fixture, while the fixture takes the case as its
// parameter type; the forward declaration above breaks that circle.
struct Ending {
    const char* name;
    void (ParentalGuardEndings::*end)();
    std::vector<std::string> raised;
};

// The ways to end a question are public wrappers because the table of cases takes their addresses
// from outside the class, where the protected answer() cannot be reached.
class ParentalGuardEndings : public ParentalGuardTest, public testing::WithParamInterface<Ending> {
public:
    void answered() { answer(); }
    void closed() { gate().closeUnlockPanel(); }
    void wrongThrice() {
        const int wrong = (gate().passBlockPanel[0] + 1) % 9;
        press({wrong, wrong, wrong});
    }
};

TEST_P(ParentalGuardEndings, BracketTheQuestionForTheGuardThatAsked) {
    std::vector<std::string> raised;
    ParentalGuard& settings = guard("Settings");
    ParentalGuard& moreApps = guard("MoreApps");
    for (ParentalGuard* g : {&settings, &moreApps}) {
        const std::string name = g->gameObject().name();
        g->onAsk.addListener([&raised, name] { raised.push_back(name + " ask"); });
        g->onDismiss.addListener([&raised, name] { raised.push_back(name + " dismiss"); });
        g->onUnlock.addListener([&raised, name] { raised.push_back(name + " unlock"); });
    }
    tap(settings);
    gate().closeUnlockPanel();
    // Drops what the first question raised, so the comparison below covers the second question
    // alone.
    raised.clear();
    tap(moreApps);
    (this->*GetParam().end)();
    // Comparing the whole list checks the order as well, and that an answered question raises no
    // dismiss.
    EXPECT_EQ(raised, GetParam().raised) << "the earlier guard hears nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ParentalGuardEndings,
    testing::Values(
        Ending{"Answered", &ParentalGuardEndings::answered, {"MoreApps ask", "MoreApps unlock"}},
        Ending{"Closed", &ParentalGuardEndings::closed, {"MoreApps ask", "MoreApps dismiss"}},
        Ending{"WrongThrice",
               &ParentalGuardEndings::wrongThrice,
               {"MoreApps ask", "MoreApps dismiss"}}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

TEST_F(ParentalGuardTest, AGuardWithoutAGateSaysSo) {
    ParentalGuard& lost = guard("Lost");
    // The gate is removed after guard() has set it, so it is the tap that has to report the error.
    lost.gate = nullptr;
    tap(lost);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'Lost': there is no gate to ask")));
}

TEST_F(ParentalGuardTest, AGuardGoneBeforeTheAnswerIsNotCalled) {
    ParentalGuard& settings = guard("Settings");
    tap(settings);
    world().destroy(settings.gameObject());
    frames(1);
    answer();
    EXPECT_TRUE(unlockedBy.empty());
    EXPECT_FALSE(shown()) << "the gate still unlocks";
}

class SecretSequenceTest : public gate_testing::ParentalGateFixture {
protected:
    // The batch holds back the lifecycle calls until this function returns. The sequence then
    // finds its gate and keys already set when it joins the gate; without the batch it would start
    // with no gate.
    SecretSequence& sequence(std::array<int, 7> keys) {
        GameObject& surprise = object("Surprise");
        surprise.setActive(false);
        engine::World::LifecycleBatch batch(world());
        auto& secret = object("Secret").addComponent<SecretSequence>();
        secret.gate = &gate();
        secret.keys = keys;
        secret.surprise = &surprise;
        secret.onTyped.addListener([this] { ++typed; });
        return secret;
    }
    int typed = 0;
};

// The keys on the pad count from 0 but the gate's code counts from 1, so key 1 is stored as 2 and
// key 7 as 8.
TEST_F(SecretSequenceTest, JoinsTheGateWithItsKeysWrittenAsKeyPlusOne) {
    sequence({1, 2, 3, 4, 5, 6, 7});
    ASSERT_EQ(gate().secretActions.size(), 1u);
    EXPECT_THAT(gate().secretActions[0].secretCode, ElementsAre(2, 3, 4, 5, 6, 7, 8));
}

TEST_F(SecretSequenceTest, TypedRightAfterOpeningItShowsItsSurprise) {
    SecretSequence& secret = sequence({8, 0, 8, 0, 8, 0, 8});
    gate().openUnlockPanel();
    // Three keys settle a question, so the gate has to keep following the sequence after the
    // question has ended, and across separate calls of press().
    press({8, 0, 8, 0, 8, 0});
    EXPECT_FALSE(secret.surprise->activeSelf()) << "not before the seventh key";
    press({8});
    EXPECT_TRUE(secret.surprise->activeSelf());
    EXPECT_EQ(typed, 1);
}

TEST_F(SecretSequenceTest, AStrayKeyKeepsTheSurpriseHidden) {
    SecretSequence& secret = sequence({8, 0, 8, 0, 8, 0, 8});
    gate().openUnlockPanel();
    // The stray 1 comes second. After it just five fitting keys follow (8, 0, 8, 0, 8), too few
    // for the seven, wherever matching starts again.
    press({8, 1, 8, 0, 8, 0, 8});
    EXPECT_FALSE(secret.surprise->activeSelf());
    EXPECT_EQ(typed, 0);
}

TEST_F(SecretSequenceTest, ASequenceWithoutAGateSaysSo) {
    // No batch here: the component starts as it is added, with its gate unset, and reports that
    // without a frame or a key press.
    object("Lost").addComponent<SecretSequence>();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'Lost': there is no gate to listen to")));
    EXPECT_TRUE(gate().secretActions.empty());
}

} // namespace
