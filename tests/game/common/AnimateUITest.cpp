/*
 * Checks the animations of a UI element: an entrance from a screen edge, scaling, and a swing that
 * can turn the element over. The fixture gives the component fixed settings, and a test changes
 * them before the first frame, when the animation is made. Positions are compared in screen pixels
 * on a 1280 x 720 canvas, so an entrance starts or ends one full width or height away.
 */
#include "game/common/AnimateUI.h"

#include "engine/core/Transform.h"
#include "engine/ui/UiFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using game::AnimateUI;
using Type = AnimateUI::TypeAnimation;

namespace {

class AnimateUITest : public ui_testing::UiFixture {
protected:
    // A 100 × 100 element with its pivot at (600, 300) of the screen.
    AnimateUI& animate(Type type) {
        ui::RectTransform& rect = element(canvas(), "panel", {550, 250}, {650, 350});
        rect.pivot = Vec2(0.5f);
        rect.anchoredPosition = {600, 300};
        auto& a = rect.gameObject().addComponent<AnimateUI>();
        a.typeAnimation = type;
        a.duration = 0.5f;
        a.ease = Ease::Linear;
        // Set here so that the element starts by itself; the test of play and stop turns it off
        // again.
        a.playInit = true;
        return a;
    }
    // Drops z, as the expected places are given in the plane of the screen.
    static Vec2 at(const AnimateUI& a) { return Vec2(a.transform().position()); }
};

struct EntranceCase {
    const char* name;
    AnimateUI::EntranceDirection direction;
    AnimateUI::EntranceOrientation orientation;
    Vec2 first;
    Vec2 last;
};

class AnimateUIEntrance : public AnimateUITest, public testing::WithParamInterface<EntranceCase> {};

TEST_P(AnimateUIEntrance, SlidesBetweenItsPlaceAndOneScreenAway) {
    AnimateUI& a = animate(Type::Entrance);
    a.entranceDirection = GetParam().direction;
    a.entranceOrientation = GetParam().orientation;
    frames(1);
    // The first frame puts the element exactly at the start without a step of motion. One linear
    // step over 1280 pixels in 30 frames would already be some 43 pixels off.
    EXPECT_EQ(at(a), GetParam().first);
    frames(40);
    EXPECT_EQ(at(a), GetParam().last);
}

using Direction = AnimateUI::EntranceDirection;
using Orientation = AnimateUI::EntranceOrientation;
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimateUIEntrance,
    testing::Values(
        EntranceCase{"InFromLeft", Direction::Left, Orientation::In, {600 - 1280, 300}, {600, 300}},
        EntranceCase{"OutToLeft", Direction::Left, Orientation::Out, {600, 300}, {600 - 1280, 300}},
        EntranceCase{"InFromTop", Direction::Top, Orientation::In, {600, 300 + 720}, {600, 300}},
        EntranceCase{
            "OutToRight", Direction::Right, Orientation::Out, {600, 300}, {600 + 1280, 300}}),
    [](const testing::TestParamInfo<EntranceCase>& info) { return std::string(info.param.name); });

TEST_F(AnimateUITest, AOneShotPlaysAgainWhenReEnabledALoopingOneNever) {
    AnimateUI& once = animate(Type::Entrance);
    once.entranceDirection = Direction::Left;
    frames(40);
    ASSERT_TRUE(once.runAgain());
    once.gameObject().setActive(false);
    frames(1);
    once.gameObject().setActive(true);
    frames(1);
    // The slide starts at 600 - 1280 = -680, so after a single frame the element is still left of
    // the screen.
    EXPECT_LT(at(once).x, 0) << "back at the edge, sliding in again";
    frames(40);
    EXPECT_EQ(at(once), Vec2(600, 300));

    AnimateUI& looping = animate(Type::Scale);
    looping.repeat = true;
    looping.loops = 2;
    frames(120);
    // A repeated animation does not report itself as one to run again, even after its loops have
    // had time to end.
    EXPECT_FALSE(looping.runAgain());
}

TEST_F(AnimateUITest, PlayAfterStopRestartsFromTheBeginning) {
    AnimateUI& a = animate(Type::Scale);
    a.playInit = false;
    frames(30);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1) << "made paused";
    a.play();
    frames(15);
    a.stop();
    const float stopped = a.transform().localScale().x;
    // 15 of 30 frames have passed, so the scale is clearly beyond what a single frame gives. That
    // lets the check below 1.05 tell a restart from a resume.
    EXPECT_GT(stopped, 1.1f);
    frames(10);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, stopped);
    a.play();
    frames(1);
    EXPECT_LT(a.transform().localScale().x, 1.05f);
}

TEST_F(AnimateUITest, ABackEffectTurnsTheElementOverAtEachEndOfItsSwing) {
    AnimateUI& a = animate(Type::Transition);
    a.transitionOrientation = AnimateUI::OrientationType::Y;
    a.transitionRange = 100;
    a.transitionBackEffect = true;
    a.repeat = true;
    a.infinite = true;
    a.loopType = LoopType::Yoyo;
    // The element's own up axis points down once it has been turned over.
    auto upsideDown = [&a] {
        return a.transform().up().y < 0;
    };
    bool was = upsideDown();
    EXPECT_FALSE(was);
    std::vector<float> turnedAt; // the heights at which it turned over
    // 80 frames are about 1.33 s. The turns fall at 0.25, 0.75 and 1.25 s and the next would come
    // at 1.75 s, so three are expected.
    for (int frame = 0; frame < 80; ++frame) {
        frames(1);
        if (upsideDown() != was) {
            was = !was;
            turnedAt.push_back(at(a).y);
        }
    }
    // 0.25 s up, then 0.5 s down and 0.5 s up again, a turn at each end.
    ASSERT_EQ(turnedAt.size(), 3u);
    // The swing runs 50 pixels to each side of 300. A leg of 100 pixels in 30 frames moves 3.3 a
    // frame, so a tolerance of 4 allows for a turn noticed one frame late.
    EXPECT_NEAR(turnedAt[0], 350, 4);
    EXPECT_NEAR(turnedAt[1], 250, 4);
    EXPECT_NEAR(turnedAt[2], 350, 4);
}

} // namespace
