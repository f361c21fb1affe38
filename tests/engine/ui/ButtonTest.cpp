/*
 * Drives a button with injected touches and mouse moves and checks its click event, its selection
 * state and the tint it gives its image. The fixture builds one image with a button on it, counts
 * clicks through a listener and turns fading off, so a tint can be compared right after the input
 * that caused it. One test turns the fade back on and follows it frame by frame.
 */
#include "engine/ui/Button.h"

#include "UiFixture.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::SelectionState;

namespace {

class ButtonTest : public ui_testing::UiFixture {
protected:
    // With no fade a state change shows its full colour at once. The frame at the end lets the
    // button settle into its normal tint before a test reads it.
    ButtonTest() {
        button.fadeDuration = 0;
        button.onClick.addListener([this] { ++clicks; });
        frames(1);
    }
    Color tint() const { return graphic.tint(); }

    // Must stay declared above the button, which is added to this image's object while the members
    // are being initialised in order.
    ui::Image& graphic = image(canvas(), "button", {0, 0}, {100, 100});
    Button& button = graphic.gameObject().addComponent<Button>();
    int clicks = 0;
};

TEST_F(ButtonTest, AClickRaisesOnClick) {
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresClicksAndShowsDisabled) {
    button.interactable = false;
    tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.state(), SelectionState::Disabled);
    EXPECT_EQ(tint(), button.disabledColor);
    // Calling press directly skips the pointer, so this shows that the button itself refuses and
    // not just the event delivery.
    button.press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TintsFollowThePointer) {
    EXPECT_EQ(tint(), button.normalColor);
    touch(TouchPhase::Began, {50, 50});
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    EXPECT_EQ(tint(), button.pressedColor);
    touch(TouchPhase::Moved, {150, 50});
    EXPECT_EQ(button.state(), SelectionState::Normal) << "pressed only while over it";
    // The finger is lifted before the platform changes, so no press is left over when the mouse,
    // which can hover without pressing, takes its place.
    touch(TouchPhase::Ended, {150, 50});
    Engine::input().setPlatform(PlatformKind::Desktop);
    Engine::input().injectMouseMove({50, 50});
    frames(1);
    EXPECT_EQ(button.state(), SelectionState::Highlighted);
    EXPECT_EQ(tint(), button.highlightedColor);
    EXPECT_EQ(graphic.displayedColor(), button.highlightedColor) << "the image's colour is white";
}

TEST_F(ButtonTest, ATintFadesOverTheFadeDurationInFrames) {
    button.fadeDuration = 4 * static_cast<float>(testing_support::kFrameTime);
    button.pressedColor = Color{0, 0, 0, 1};
    // The touch helper runs a frame itself, so one of the four fade steps is already done: red
    // goes from 1 to 0.75, then 0.5, and two more frames bring it to exactly black.
    touch(TouchPhase::Began, {50, 50});
    EXPECT_NEAR(tint().r, 0.75f, 1e-4f);
    frames(1);
    EXPECT_NEAR(tint().r, 0.5f, 1e-4f);
    frames(2);
    EXPECT_EQ(tint(), button.pressedColor);
}

TEST_F(ButtonTest, ASceneListenerCallsItsOperation) {
    auto& other = image(canvas("other"), "other", {200, 0}, {300, 100});
    auto& target = other.gameObject().addComponent<Button>();
    target.onClick.addListener([this] { clicks += 10; });
    button.onClick.addPersistentListener(
        {Ref<GameObject>(other.gameObject()), "Button", "press", {}});
    // The tap lands on the first button alone. Its own listener adds 1 and the persistent one
    // presses the other button, whose listener adds 10, giving 11.
    tap({50, 50});
    EXPECT_EQ(clicks, 11);
}

} // namespace
