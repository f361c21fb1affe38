// The privacy policy in the settings: fetched each time it is shown, a note in its place until
// it arrives or when it cannot, and never more of the server's text than the panel holds.
#include "game/monetisation/PrivacyPolicyText.h"

#include "AdsFixture.h"
#include "engine/platform/null/NullConnectivityProbe.h"
#include "engine/platform/null/NullWebRequests.h"
#include "engine/platform/ServicesConfig.h"
#include "game/monetisation/AdmobAds.h"

#include <gmock/gmock.h>

using game::PrivacyPolicyText;

namespace {

// The address installed in m_maker followed by the policy's path; canned answers are registered
// under exactly this address, so the two have to change together.
constexpr const char* kPolicy = "http://maker.test/assets/privacy-policy.txt";

class PrivacyPolicyTextTest : public monetisation_test::AdsFixture {
protected:
    // The ads object exists and has run a frame before any test builds its panel.
    PrivacyPolicyTextTest() {
        object("Ads").addComponent<game::AdmobAds>();
        frames(1);
    }
    // A hidden panel holding the policy's text and its note.
    PrivacyPolicyText& policy() {
        // The panel is hidden before the text goes under it, and the parent is set before the
        // component is added. In another order the component would start out on a visible object,
        // and the check that nothing is asked while hidden would mean nothing.
        engine::GameObject& panel = object("Panel");
        panel.setActive(false);
        engine::GameObject& note = object("Note");
        // Starts hidden and stays outside the panel, so when noted() turns true it is the
        // component that switched the note on.
        note.setActive(false);
        engine::GameObject& text = object("Text");
        text.transform().setParent(&panel.transform());
        auto& policy = text.addComponent<PrivacyPolicyText>();
        policy.waiting = &note;
        return policy;
    }
    // Switches the parent panel, not the text's own object, so the component sees a showing that
    // comes from above it.
    static void show(PrivacyPolicyText& policy, bool shown) {
        policy.transform().parent()->gameObject().setActive(shown);
    }
    // The fixture adds no Text of its own and the pointer is not checked, so this relies on the
    // object having one once PrivacyPolicyText is on it.
    static std::string text(PrivacyPolicyText& policy) {
        return policy.gameObject().getComponent<engine::ui::Text>()->text;
    }
    static bool noted(PrivacyPolicyText& policy) { return policy.waiting->activeSelf(); }

    // The unchecked casts here and in probe() hold only while the members below are installed with
    // the null implementations.
    engine::platform::NullWebRequests& web() {
        return static_cast<engine::platform::NullWebRequests&>(*m_web);
    }
    engine::platform::NullConnectivityProbe& probe() {
        return static_cast<engine::platform::NullConnectivityProbe&>(*m_probe);
    }

private:
    // These members are built after the base fixture and before the constructor's body, so the
    // services are in place when AdmobAds is added; they also go before the base fixture does.
    engine::Installed<engine::platform::WebRequests> m_web{
        std::make_unique<engine::platform::NullWebRequests>()};
    engine::Installed<engine::platform::MakerSettings> m_maker{
        std::make_unique<engine::platform::MakerSettings>(
            engine::platform::MakerSettings{"http://maker.test"})};
    engine::Installed<engine::platform::ConnectivityProbe> m_probe{
        std::make_unique<engine::platform::NullConnectivityProbe>()};
};

TEST_F(PrivacyPolicyTextTest, ShownItFetchesThePolicyAndTheNoteMakesWayForIt) {
    probe().setAvailable(true);
    web().answer(kPolicy, {.ok = true, .status = 200, .body = "Be kind.\r\nPlay fair."});
    PrivacyPolicyText& shownPolicy = policy();
    EXPECT_TRUE(web().sent().empty()) << "nothing asked while hidden";
    show(shownPolicy, true);
    EXPECT_TRUE(noted(shownPolicy)) << "the note shows while the text is on its way";
    frames(3);
    EXPECT_EQ(text(shownPolicy), "Be kind.\nPlay fair.");
    EXPECT_FALSE(noted(shownPolicy));
}

TEST_F(PrivacyPolicyTextTest, EachShowingAsksAfresh) {
    probe().setAvailable(true);
    web().answer(kPolicy, {.ok = true, .status = 200, .body = "Be kind."});
    PrivacyPolicyText& shownPolicy = policy();
    show(shownPolicy, true);
    frames(3);
    show(shownPolicy, false);
    // Hidden and shown again with no frame run between, so the emptied text and the note come from
    // the switching itself, not from a later frame.
    show(shownPolicy, true);
    EXPECT_EQ(text(shownPolicy), "") << "no stale text while the new one comes";
    EXPECT_TRUE(noted(shownPolicy));
    frames(3);
    // One request for each showing: the first answer is not kept for the second.
    EXPECT_EQ(web().sent().size(), 2u);
    EXPECT_EQ(text(shownPolicy), "Be kind.");
}

struct UnreachableCase {
    const char* name;
    bool network;
    // What the web would answer if asked; the probe's state is set separately by `network`.
    engine::platform::WebResult answer;
};

class PrivacyPolicyUnreachable : public PrivacyPolicyTextTest,
                                 public testing::WithParamInterface<UnreachableCase> {};

TEST_P(PrivacyPolicyUnreachable, LeavesTheNoteAndNoText) {
    probe().setAvailable(GetParam().network);
    web().answer(kPolicy, GetParam().answer);
    PrivacyPolicyText& shownPolicy = policy();
    show(shownPolicy, true);
    // Two frames more than a successful fetch is given in the tests above, so a text that did
    // arrive would be seen.
    frames(5);
    EXPECT_EQ(text(shownPolicy), "");
    EXPECT_TRUE(noted(shownPolicy));
}

// NoNetwork is paired with a good answer on purpose: only the probe's refusal can keep the text
// empty there.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivacyPolicyUnreachable,
    testing::Values(
        UnreachableCase{"NoNetwork", false, {.ok = true, .status = 200, .body = "Be kind."}},
        UnreachableCase{"ServerError", true, {.ok = false, .status = 500, .error = "status 500"}}),
    [](const testing::TestParamInfo<UnreachableCase>& info) {
        // Becomes the end of the test's name, which GoogleTest requires to be unique and made of
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

struct CutCase {
    const char* name;
    std::string text;
    std::string shown;
};

// Needs no engine fixture, since shown() is a static function from text to text.
class PrivacyPolicyCut : public testing::TestWithParam<CutCase> {};

TEST_P(PrivacyPolicyCut, KeepsAtMostTheBoundAndWholeCharacters) {
    EXPECT_EQ(PrivacyPolicyText::shown(GetParam().text), GetParam().shown);
}

constexpr std::size_t kBound = PrivacyPolicyText::kMaximumBytes;

// The bound counts bytes of the server's text, and the ellipsis comes on top of it. With kBound -
// 1 letters and a two-byte "ñ" the text has kBound + 1 bytes; cutting at the bound would split the
// "ñ", so kBound - 1 letters and the ellipsis remain. A text of exactly kBound bytes gets no
// ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrivacyPolicyCut,
    testing::Values(
        CutCase{"Empty", "", ""}, CutCase{"Short", "Be kind.", "Be kind."},
        CutCase{"CarriageReturnsDropped", "a\r\nb\r", "a\nb"},
        CutCase{"ExactlyTheBound", std::string(kBound, 'x'), std::string(kBound, 'x')},
        CutCase{"OneByteOver", std::string(kBound + 1, 'x'), std::string(kBound, 'x') + "…"},
        // "ñ" is two bytes: one straddling the bound is left out whole.
        CutCase{"ACharacterAcrossTheBound", std::string(kBound - 1, 'x') + "ñ",
                std::string(kBound - 1, 'x') + "…"},
        CutCase{"AMegabyte", std::string(1 << 20, 'x'), std::string(kBound, 'x') + "…"}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

} // namespace
