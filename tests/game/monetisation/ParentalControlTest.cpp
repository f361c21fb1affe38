// The parental gate: a question of three numbers in words, answered on its keypad with three
// attempts, and the hidden sequences of 7 keys that the same keypad recognises.
#include "ParentalGateFixture.h"

#include <gmock/gmock.h>
#include <set>

using engine::GameObject;
using engine::ui::Text;
using game::ParentalControl;
using game::SecretAction;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using ParentalControlTest = gate_testing::ParentalGateFixture;
using gate_testing::kWhite;
using gate_testing::kYellow;

// Opens the gate with a known question, presses keys and checks what the gate did: listeners
// called, panel shown or hidden, attempts left, and which numbers turned yellow. Each key feeds
// two readings at once, as an answer to the question and as part of a secret sequence. They meet
// in waitToSecretKey: while the keys so far still begin a registered sequence, running out of
// attempts does not close the gate. The tables give the number of the key, counted from 1, at
// which something happened, and 0 when it never did.
struct AnswerCase {
    const char* name;
    std::vector<int> keys;
    int unlockAt;
    int closeAt;
    int attemptsLeft;
    int rightInARow;
    std::vector<bool> yellow;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw contents.
void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class ParentalGateAnswers : public ParentalControlTest,
                            public testing::WithParamInterface<AnswerCase> {};

// Every case asks 5, 2, 7 with no secret sequence registered.
TEST_P(ParentalGateAnswers, CountRightKeysInARowAndWrongKeysAgainstTheAttempts) {
    const AnswerCase& c = GetParam();
    openWith({5, 2, 7});
    const Fired fired = press(c.keys);
    EXPECT_EQ(fired.unlockAt, c.unlockAt);
    EXPECT_EQ(fired.closeAt, c.closeAt);
    EXPECT_EQ(m_unlocks, c.unlockAt > 0 ? 1 : 0) << "the unlock listener fires once";
    EXPECT_EQ(m_closes, c.closeAt > 0 ? 1 : 0) << "the close listener fires once";
    // Unlocking and closing both end the round, so the panel and the open flag are checked against
    // either.
    const bool over = c.unlockAt > 0 || c.closeAt > 0;
    EXPECT_EQ(gate().isOpen(), !over);
    EXPECT_EQ(shown(), !over) << "the gate hides itself when it unlocks or closes";
    EXPECT_EQ(gate().blockPanelAttemps, c.attemptsLeft);
    EXPECT_EQ(gate().indexNumberPass, c.rightInARow);
    EXPECT_EQ(yellow(), c.yellow);
}

const std::vector<bool> kNone{false, false, false};

// A wrong key costs one of three attempts and sets the run of right keys back to 0. For 3, 5, 2,
// 1, 5, 2, 7: the 3 leaves two attempts, 5 and 2 are right, the 1 leaves one attempt and whitens
// both numbers, and the last three keys unlock at key 7. For 1, 5, 1, 1 the right 5 in between
// gives nothing back, so the fourth key closes. The key after a wrong one is compared with the
// first number again, which makes the 7 in 2, 7 wrong as well.
INSTANTIATE_TEST_SUITE_P(
    Question527, ParentalGateAnswers,
    testing::Values(
        AnswerCase{"RightKeysUnlock", {5, 2, 7}, 3, 0, 3, 3, {true, true, true}},
        AnswerCase{"RightKeysTurnTheirNumbersYellow", {5, 2}, 0, 0, 3, 2, {true, true, false}},
        AnswerCase{"AWrongSecondKeyWhitensTheFirstAgain", {5, 3}, 0, 0, 2, 0, kNone},
        AnswerCase{"AfterAWrongKeyTheQuestionStillUnlocks",
                   {5, 3, 5, 2, 7},
                   5,
                   0,
                   2,
                   3,
                   {true, true, true}},
        AnswerCase{"AWrongThirdKeyStartsAgain", {5, 2, 3}, 0, 0, 2, 0, kNone},
        AnswerCase{"TheRightNumbersInAnotherOrderAreWrong", {2, 7}, 0, 0, 1, 0, kNone},
        AnswerCase{"ThreeWrongKeysClose", {0, 1, 3}, 0, 3, 0, 0, kNone},
        AnswerCase{"WrongRightWrongWrongClosesOnTheFourth", {1, 5, 1, 1}, 0, 4, 0, 0, kNone},
        AnswerCase{
            "RightKeysGiveNoAttemptBack", {3, 5, 2, 1, 5, 2, 7}, 7, 0, 1, 3, {true, true, true}},
        AnswerCase{"KeysOutsideTheKeypadAreWrong", {9, -1, 5}, 0, 0, 1, 1, {true, false, false}},
        AnswerCase{"KeysAfterTheGateClosedAreNotTaken", {0, 0, 0, 5, 2, 7}, 0, 3, 0, 0, kNone}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(ParentalControlTest, TheQuestionShowsTheNumbersAsWordsOfTheCurrentLanguage) {
    openWith({5, 2, 7});
    // The comma belongs to the field's text: the first two numbers carry one, the last does not.
    EXPECT_EQ(text(0).text, "five,");
    EXPECT_EQ(text(1).text, "two,");
    EXPECT_EQ(text(2).text, "seven");
    manager().changeLanguage(1);
    // Opened again after the change of language, so that the words are written anew; 0 has a word
    // like the other numbers.
    openWith({8, 0, 4});
    EXPECT_EQ(text(0).text, "ocho,");
    EXPECT_EQ(text(1).text, "cero,");
    EXPECT_EQ(text(2).text, "cuatro");
}

TEST_F(ParentalControlTest, EachOpeningDrawsThreeDifferentNumbersOfTheKeypadUniformly) {
    constexpr int kOpenings = 900;
    std::array<int, 9> firsts{};
    std::set<std::vector<int>> questions;
    for (int i = 0; i < kOpenings; ++i) {
        gate().openUnlockPanel();
        std::vector<int> order = gate().passBlockPanel;
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // The whole order must be a permutation of the nine keys, which guarantees that the first
        // three numbers differ.
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "opening " << i;
        ++firsts[static_cast<std::size_t>(order[0])];
        // Only the first three numbers form the question, and there are 9 * 8 * 7 = 504 ways to
        // draw them.
        questions.insert({order.begin(), order.begin() + 3});
    }
    for (std::size_t number = 0; number < firsts.size(); ++number) {
        // 100 expected: a fair draw leaves 50 … 150 far less than once in 100,000 runs.
        EXPECT_THAT(firsts[number], testing::AllOf(testing::Ge(50), testing::Le(150)))
            << "questions starting with " << number;
    }
    // About 420 expected when every opening draws afresh.
    EXPECT_GT(questions.size(), 350u) << "of the 504 questions there are";
}

TEST_F(ParentalControlTest, AnOpeningStartsAfresh) {
    openWith({5, 2, 7});
    // Leaves something behind in each part of the state: one attempt spent, two right keys in a
    // row, two yellow numbers, four kept keys and the secret sequences disarmed.
    press({5, 0, 5, 2});
    gate().openUnlockPanel();
    EXPECT_TRUE(gate().isOpen());
    EXPECT_TRUE(shown());
    EXPECT_EQ(gate().blockPanelAttemps, 3);
    EXPECT_EQ(gate().indexNumberPass, 0);
    EXPECT_TRUE(gate().pass.empty());
    EXPECT_TRUE(gate().waitToSecretKey);
    EXPECT_EQ(yellow(), kNone);
    EXPECT_EQ(text(3).color, kWhite) << "a field beyond the question is whitened too";
}

TEST_F(ParentalControlTest, KeysAreKeptAsKeyPlusOne) {
    openWith({5, 2, 7});
    // Two wrong keys and a right one, so the gate is still open and the kept keys can be read.
    press({0, 8, 5});
    // The shift by one leaves 0 free: it fills an unset secretCode and so cannot be mistaken for
    // the key 0.
    EXPECT_THAT(gate().pass, ElementsAre(1, 9, 6));
}

// Differs from running out of attempts, which calls the same listener but also hides the panel.
TEST_F(ParentalControlTest, ClosingCallsTheCloseListenerAndLeavesThePanelShown) {
    openWith({5, 2, 7});
    gate().closeUnlockPanel();
    EXPECT_EQ(m_closes, 1);
    EXPECT_FALSE(gate().isOpen());
    EXPECT_TRUE(shown());
    EXPECT_EQ(m_unlocks, 0);
}

TEST_F(ParentalControlTest, WithoutListenersUnlockingAndClosingOnlyHideThePanel) {
    gate().addCompleteCallback(nullptr);
    gate().addCloseCallback(nullptr);
    openWith({5, 2, 7});
    press({5, 2, 7});
    EXPECT_FALSE(shown());
    openWith({5, 2, 7});
    press({1, 1, 1});
    EXPECT_FALSE(shown());
    // The third way to end a round, closing by hand, has to cope with the missing listener too.
    gate().openUnlockPanel();
    gate().closeUnlockPanel();
    EXPECT_FALSE(gate().isOpen());
    EXPECT_EQ(m_unlocks + m_closes, 0);
}

TEST_F(ParentalControlTest, ALaterListenerReplacesTheFirst) {
    int replaced = 0;
    gate().addCompleteCallback([&] { ++replaced; });
    openWith({5, 2, 7});
    press({5, 2, 7});
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(m_unlocks, 0);
}

TEST_F(ParentalControlTest, AListenerMayReplaceItselfWhileItRuns) {
    int later = 0;
    // What the running listener holds must outlive its replacement (a sanitised build sees
    // any read of it once freed).
    gate().addCompleteCallback([this, &later, kept = std::string(1000, 'x')] {
        gate().addCompleteCallback([&later] { ++later; });
        ++m_unlocks;
        EXPECT_EQ(kept, std::string(1000, 'x'));
    });
    openWith({5, 2, 7});
    press({5, 2, 7});
    // A second round shows that the new listener took effect and the old one is gone: each has run
    // once.
    openWith({1, 2, 3});
    press({1, 2, 3});
    EXPECT_EQ(m_unlocks, 1);
    EXPECT_EQ(later, 1);
}

TEST_F(ParentalControlTest, AKeyOnAGateThatIsNotOpenIsIgnoredAndLogged) {
    gate().pressKeyUnlockPanel(4);
    EXPECT_TRUE(gate().pass.empty());
    EXPECT_THAT(takeWarnings(),
                testing::Contains(HasSubstr("key 4 ignored, the gate is not open")));
}

TEST_F(ParentalControlTest, EveryKeySoundsAndTheLastOneOutlivesTheHiddenGate) {
    openWith({5, 2, 7});
    frames(1);
    // An ordinary key plays on the gate's own source, which is of no use once the gate is hidden;
    // hence the separate object for the unlocking key.
    press({5});
    EXPECT_TRUE(gate().audioSource->isPlaying());
    press({2, 7});
    EXPECT_FALSE(shown());
    GameObject* sound = GameObject::find("key");
    ASSERT_NE(sound, nullptr) << "the unlocking key plays on an object of its own";
    EXPECT_TRUE(sound->getComponent<engine::AudioSource>()->isPlaying());
    // The Ref turns false when the object is destroyed, where the plain pointer would dangle.
    const engine::Ref<GameObject> kept = sound;
    // The bound of 60 frames makes a sound that never ends fail the test instead of hanging it.
    for (int i = 0; i < 60 && kept; ++i) {
        frames(1);
    }
    EXPECT_FALSE(kept) << "and removes itself once the sound has played";
}

TEST_F(ParentalControlTest, AQuestionWithoutItsTextFieldsIsLogged) {
    // Two fields are left for three numbers, so the third, index 2, has nowhere to go; the first
    // two must still be written.
    gate().modalLockPassTexts.resize(2);
    gate().openUnlockPanel();
    EXPECT_THAT(takeErrors(), testing::Contains(HasSubstr("no text field 2 for the question")));
    EXPECT_FALSE(text(0).text.empty());
}

// Secret sequences: the keys 0 … 6, written 1 … 7, against the question 5, 2, 7.
struct SecretCase {
    const char* name;
    std::vector<std::array<int, 7>> codes;
    std::vector<int> keys;
    std::vector<int> calledAt; // per registered sequence, the key that called it (0: never)
    int closeAt;
};

void PrintTo(const SecretCase& c, std::ostream* out) {
    *out << c.name;
}

class ParentalGateSecrets : public ParentalControlTest,
                            public testing::WithParamInterface<SecretCase> {};

TEST_P(ParentalGateSecrets, AreRecognisedOnlyWhenTypedRightAfterOpening) {
    const SecretCase& c = GetParam();
    std::vector<int> calledAt(c.codes.size(), 0);
    int pressed = 0;
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
        SecretAction action;
        action.secretCode = c.codes[i];
        // The index is captured by value because i moves on, the counter by reference because the
        // callback needs its value at the moment of the call.
        action.secretActionCallback = [&calledAt, &pressed, i] {
            calledAt[i] = pressed;
        };
        gate().addSecretAction(action);
    }
    openWith({5, 2, 7});
    int closeAt = 0;
    for (int key : c.keys) {
        // Counted before the key is pressed, so a callback run by that key sees its number from 1
        // on.
        ++pressed;
        const int closes = m_closes;
        gate().pressKeyUnlockPanel(key);
        // Only the first close is noted, as the remaining keys are still pressed afterwards.
        if (closeAt == 0 && m_closes > closes) {
            closeAt = pressed;
        }
    }
    EXPECT_EQ(calledAt, c.calledAt);
    EXPECT_EQ(closeAt, c.closeAt);
    EXPECT_EQ(m_unlocks, 0);
}

const std::array<int, 7> kCounting{1, 2, 3, 4, 5, 6, 7};

// Typing 0 to 6 spends the attempts on the first three keys, yet the gate stays open while the
// sequence matches; key 7 completes it, runs the action and closes. With 0, 1, 2, 8 the fourth key
// strays, and since no attempts are left the gate closes at once. A first key of 8 matches no
// beginning, so the ordinary rule applies and the third wrong key closes. In the last case both
// sequences share 1, 2, 3, and the 8, kept as 9, leaves only the second.
INSTANTIATE_TEST_SUITE_P(
    Question527, ParentalGateSecrets,
    testing::Values(
        SecretCase{"TypedThroughRunningOutOfAttempts", {kCounting}, {0, 1, 2, 3, 4, 5, 6}, {7}, 7},
        SecretCase{
            "AFirstKeyThatDoesNotStartItDisarms", {kCounting}, {8, 0, 1, 2, 3, 4, 5}, {0}, 3},
        SecretCase{"StrayingOnTheWayDisarmsAndTheSpentAttemptsClose",
                   {kCounting},
                   {0, 1, 2, 8, 4, 5, 6},
                   {0},
                   4},
        SecretCase{"WithoutSecretsTheFirstKeyDisarms", {}, {0, 1, 3}, {}, 3},
        SecretCase{"TheFirstSequenceStillMatchingIsFollowed",
                   {kCounting, {1, 2, 3, 9, 9, 9, 9}},
                   {0, 1, 2, 8, 8, 8, 8},
                   {0, 7},
                   7}),
    [](const testing::TestParamInfo<SecretCase>& info) { return std::string(info.param.name); });

TEST_F(ParentalControlTest, ASecretSequenceIsArmedAgainAtTheNextOpening) {
    int called = 0;
    SecretAction action;
    action.secretCode = kCounting;
    action.secretActionCallback = [&] {
        ++called;
    };
    gate().addSecretAction(action);
    openWith({5, 2, 7});
    // One key that does not begin the sequence is enough to disarm it for the rest of this
    // opening.
    press({8});
    EXPECT_FALSE(gate().waitToSecretKey);
    openWith({5, 2, 7});
    EXPECT_TRUE(gate().waitToSecretKey);
    press({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(called, 1);
    // Completing a sequence disarms as well, so it cannot run twice in one opening.
    EXPECT_FALSE(gate().waitToSecretKey);
}

TEST(SecretActionTest, StartsFilledWithZerosAndMatchesItsBeginnings) {
    SecretAction action;
    EXPECT_THAT(action.secretCode, ElementsAre(0, 0, 0, 0, 0, 0, 0));
    action.secretCode = kCounting;
    // No keys at all count as a beginning of any sequence.
    EXPECT_TRUE(action.startsWith({}));
    EXPECT_TRUE(action.startsWith({1, 2, 3}));
    EXPECT_TRUE(action.startsWith({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(action.startsWith({2}));
    EXPECT_FALSE(action.startsWith({1, 2, 4}));
    // More keys than the sequence has can never match, even when the first seven do.
    EXPECT_FALSE(action.startsWith({1, 2, 3, 4, 5, 6, 7, 8}));
}

} // namespace
