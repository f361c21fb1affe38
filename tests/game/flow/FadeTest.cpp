// The full-screen fades, frame by frame: the GUI runs two passes a frame and each moves the
// opacity by fadeSpeed × the frame time, so a fade of `amount` takes
// ceil(ceil(amount / (fadeSpeed · dt)) / 2) frames, and a fade's own step reacts in the frame
// after the pass that reached 0 or 1.
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/CoveredChange.h"
#include "game/flow/FadeLocalTransition.h"
#include "game/flow/FadeTransition.h"
#include "LoadingScreenFixture.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

constexpr float kSpeed = 0.7f;

// Taking off 1e-6 keeps rounding noise in a division that should come out whole from adding a
// pass. As an example, 84.9 becomes 85 passes and so 43 frames.
int framesToFade(double amount) {
    const double passes = std::ceil(amount / (kSpeed * testing_support::kFrameTime) - 1e-6);
    return static_cast<int>(std::ceil(passes / 2));
}

class FadeTest : public flow_testing::LoadingScreenFixture {
protected:
    // The frame run here lets the fade start, which hides it, so the tests begin with a waiting
    // fade. They set fields such as isLocal afterwards.
    template <class Fade> Fade& makeFade(std::string name = "Fade") {
        auto& fade = object(std::move(name)).addComponent<Fade>();
        fade.fadeOutTexture = Engine::resources().load<Texture>("render/quad");
        fade.fadeSpeed = kSpeed;
        frames(1);
        return fade;
    }
    // The opacity of what the GUI painted last, or -1 for nothing.
    static float paintedAlpha() {
        const auto& painted = Engine::ui().gui().painted();
        return painted.empty() ? -1 : painted.back().color.a;
    }
};

TEST_F(FadeTest, AFadeWaitsHiddenUntilBegunAndDrawsOverTheWholeScreen) {
    auto& fade = makeFade<game::FadeTransition>();
    EXPECT_FALSE(fade.gameObject().activeSelf());
    EXPECT_EQ(paintedAlpha(), -1);
    ASSERT_TRUE(fade.BeginFade());
    frames(1);
    // This fade starts from 0.01 and has had two passes. The quad checked below must carry the
    // opacity after the last step, not before it.
    EXPECT_NEAR(fade.alpha(), 0.01 + 2 * kSpeed * testing_support::kFrameTime, 1e-5);
    const auto& quad = Engine::ui().gui().painted().back();
    EXPECT_EQ(quad.color.a, fade.alpha());
    EXPECT_EQ(quad.screen.width, 1280);
    EXPECT_EQ(quad.screen.height, 720);
}

TEST_F(FadeTest, AGlobalFadeLoadsTheNextSceneCoveredThenUncoversItAndIsGone) {
    auto& fade = makeFade<game::FadeTransition>();
    int calls = 0;
    fade.onFadeOut([&] {
        ++calls;
        Engine::scenes().loadScene("Second");
    });
    // This turns null once the object is destroyed, while the plain reference above would be left
    // dangling.
    const Ref<game::FadeTransition> handle = &fade;
    fade.BeginFade();
    // The fade starts at 0.01, so 0.99 remains; the extra frame is the one in which the fade
    // reacts to being covered.
    const int covered = framesToFade(0.99) + 1;
    frames(covered - 1);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(activeScene(), "Second");
    ASSERT_TRUE(handle) << "it survived the scene change";
    EXPECT_EQ(handle->fadeDir(), -1) << "the new scene turned it back";
    // One frame fewer than a whole fade, because the frame that turned it back also ran its two
    // passes in the new direction.
    frames(framesToFade(1) - 1);
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->alpha(), 0);
    frames(1);
    EXPECT_FALSE(handle) << "destroyed once uncovered";
    EXPECT_EQ(calls, 1);
}

TEST_F(FadeTest, ALocalFadeStaysCoveredUntilForcedBackAGlobalOneIsNotForced) {
    auto& local = makeFade<game::FadeTransition>("Local");
    local.isLocal = true;
    auto& global = makeFade<game::FadeTransition>("Global");
    int covered = 0;
    int completed = 0;
    local.onFadeOut([&] { ++covered; });
    local.onFadeComplete([&] { ++completed; });
    local.BeginFade();
    global.BeginFade();
    // The 120 extra frames show that a local fade does not turn back by itself and that its
    // handler is called once.
    frames(framesToFade(0.99) + 120);
    EXPECT_EQ(local.alpha(), 1);
    EXPECT_EQ(covered, 1);
    global.forceFadeIn();
    local.forceFadeIn();
    // Here the turn comes between frames, so the full count is needed to reach 0, and completion
    // follows in the frame after.
    frames(framesToFade(1));
    EXPECT_EQ(global.alpha(), 1) << "forceFadeIn leaves a global fade alone";
    EXPECT_EQ(local.alpha(), 0);
    EXPECT_EQ(completed, 0);
    frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(local.gameObject().activeSelf());
    EXPECT_FALSE(local.isActive());
    EXPECT_TRUE(local.BeginFade()) << "ready for the next fade";
}

TEST_F(FadeTest, BeginFadeIsRefusedWhileAFadeRuns) {
    auto& fade = makeFade<game::FadeTransition>();
    auto& local = makeFade<game::FadeLocalTransition>();
    EXPECT_TRUE(fade.BeginFade());
    EXPECT_FALSE(fade.BeginFade());
    EXPECT_TRUE(local.BeginFade());
    EXPECT_FALSE(local.BeginFade());
    // This kind of fade starts from 0.1, which is why its covering is counted as 0.9 in the tests
    // below.
    EXPECT_FLOAT_EQ(local.alpha(), 0.1f);
}

TEST_F(FadeTest, AFadeInsideOneSceneTurnsBackByItselfOnceCovered) {
    auto& fade = makeFade<game::FadeLocalTransition>();
    EXPECT_TRUE(fade.isComplete()) << "before the first fade";
    int covered = 0;
    int completed = 0;
    bool completeInHandler = false;
    fade.onFadeOut([&] { ++covered; });
    fade.onFadeComplete([&] {
        ++completed;
        // Read inside the handler, to show that isComplete is already true when it is called.
        completeInHandler = fade.isComplete();
    });
    fade.BeginFade();
    EXPECT_FALSE(fade.isComplete());
    frames(framesToFade(0.9) + 1);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(fade.fadeDir(), -1);
    // The frame that turned the fade already took one frame's share of this, and completion needs
    // one frame after reaching 0, so the two cancel out to the plain count.
    frames(framesToFade(1));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(completeInHandler);
    EXPECT_FALSE(fade.gameObject().activeSelf());
    EXPECT_EQ(covered, 1);
}

TEST_F(FadeTest, ACoveredChangeIsMadeOnceTheScreenIsCoveredAndOnlyOnceForATapDuringIt) {
    auto& fade = makeFade<game::FadeLocalTransition>();
    auto& change = object("Changer").addComponent<game::CoveredChange>();
    change.fade = &fade;
    int changes = 0;
    change.onCovered.addListener([&] { ++changes; });
    EXPECT_TRUE(change.play());
    // A refused tap is dropped rather than kept for later, which the count of 1 below confirms.
    EXPECT_FALSE(change.play()) << "the fade runs";
    frames(framesToFade(0.9));
    EXPECT_EQ(changes, 0) << "the last pass has just reached full cover";
    EXPECT_FLOAT_EQ(fade.alpha(), 1.0f);
    frames(1);
    EXPECT_EQ(changes, 1);
    frames(framesToFade(1) + 1);
    EXPECT_TRUE(fade.isComplete());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(change.play()) << "a later tap fades again";
    frames(framesToFade(0.9) + 1);
    // One more and not two: playing again must not leave a second handler on the fade.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(FadeTest, ACoveredChangeWithoutAFadeSaysSoAndChangesNothing) {
    auto& change = object("Changer").addComponent<game::CoveredChange>();
    int changes = 0;
    change.onCovered.addListener([&] { ++changes; });
    // Refused at once, with a single error that names the object; the frames after it show that no
    // change comes late.
    EXPECT_FALSE(change.play());
    frames(3);
    EXPECT_EQ(changes, 0);
    const auto errors = takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("CoveredChange on 'Changer' has no fade"));
}

} // namespace
