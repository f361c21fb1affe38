/*
 * Checks tweens that drive transforms, colours and custom setters: which way rotations turn, which
 * space positions use, and how punches swing and settle. Most runs last 6 frames, with the result
 * read from the object afterwards; rotations and punches are sampled every frame, because their
 * path matters as well as their end. Rotation and punch shapes come from tables.
 */
#include "TweenFixture.h"

#include <cmath>
#include <string>

using namespace engine;

namespace {

using tween_testing::TweenTest;

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The angle about z, unwrapped from [0, 360) to (-180, 180].
float signedZ(const Transform& t) {
    const float z = t.localEulerAngles().z;
    // A reading of 350 becomes -10, so a small turn back past zero does not look like a jump of
    // nearly 360.
    return z > 180 ? z - 360 : z;
}

// --- rotate modes ---

struct RotateCase {
    const char* name;
    RotateMode mode;
    float startZ;
    float endZ;
    float thirdZ; // local z a third of the way, in (-180, 180]
    float turned; // degrees turned in all, whole turns included
};

const RotateCase kRotateCases[] = {
    // The short way from 10 to 350 is back through 0, not forwards through 180.
    {"FastTakesTheShortWay", RotateMode::Fast, 10, 350, 10 - 20 / 3.0f, -20},
    {"FastTurningTo360DoesNotMove", RotateMode::Fast, 0, 360, 0, 0},
    {"FastBeyond360MakesAWholeTurn", RotateMode::FastBeyond360, 0, 360, 120, 360},
    {"FastBeyond360GoesTheLongWay", RotateMode::FastBeyond360, 10, 350, 10 + 340 / 3.0f, 340},
    {"WorldAxisAddAddsTheAngle", RotateMode::WorldAxisAdd, 30, 90, 60, 90},
    {"LocalAxisAddAddsTheAngle", RotateMode::LocalAxisAdd, 30, -90, 0, -90},
};

class TweenRotation : public TweenTest, public testing::WithParamInterface<RotateCase> {};

TEST_P(TweenRotation, FollowsTheRotateMode) {
    const RotateCase& c = GetParam();
    Transform& t = owner.transform();
    t.setLocalEulerAngles({0, 0, c.startZ});
    Tweens::localRotate(t, {0, 0, c.endZ}, 0.1f, c.mode).ease(Ease::Linear);
    // Each frame turns less than half a turn, so the short way between readings is the way.
    float turned = 0;
    float previous = signedZ(t);
    for (int frame = 1; frame <= 6; ++frame) {
        frames(1);
        if (frame == 2) {
            EXPECT_NEAR(signedZ(t), c.thirdZ, 1e-3f) << "a third of the way";
        }
        // Wraps the change between two readings into [-180, 180). Going from 170 to -170 gives
        // -340 + 540 = 200, then 200 - 180 = 20 degrees forwards. Readings differ by less than
        // 360, so the sum stays positive, which std::fmod needs because it keeps the sign of its
        // argument.
        float step = std::fmod(signedZ(t) - previous + 540.0f, 360.0f) - 180.0f;
        turned += step;
        previous = signedZ(t);
    }
    EXPECT_NEAR(turned, c.turned, 1e-3f);
    // Whole turns drop out here: 10 + 340 = 350 becomes -10. The difference on the next line is
    // wrapped too, so that 180 and -180 count as the same angle.
    const float ended = std::fmod(c.startZ + c.turned + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(std::fmod(signedZ(t) - ended + 540.0f, 360.0f) - 180.0f, 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, TweenRotation, testing::ValuesIn(kRotateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, AddingAboutWorldOrLocalAxesDiffersOnATiltedObject) {
    GameObject& other = object("other");
    owner.transform().setLocalEulerAngles({90, 0, 0});
    other.transform().setLocalEulerAngles({90, 0, 0});
    Tweens::rotate(owner.transform(), {0, 90, 0}, 0.1f, RotateMode::WorldAxisAdd);
    Tweens::rotate(other.transform(), {0, 90, 0}, 0.1f, RotateMode::LocalAxisAdd);
    frames(6);
    const Vec3 worldAdded = owner.transform().rotation() * Vec3(0, 0, 1);
    const Vec3 localAdded = other.transform().rotation() * Vec3(0, 0, 1);
    // Tilted 90 about x, the object's forward points down; turning about world y keeps it
    // down, turning about its own y (which points along world z) swings it sideways.
    expectNear(worldAdded, {0, -1, 0});
    expectNear(localAdded, {1, 0, 0});
}

TEST_F(TweenTest, AWorldRotationUnderATurnedParentEndsAtTheWorldAngle) {
    GameObject& parent = object("parent");
    parent.transform().setLocalEulerAngles({0, 0, 40});
    owner.transform().setParent(&parent.transform(), false);
    Tweens::rotate(owner.transform(), {0, 0, 100}, 0.1f);
    frames(6);
    // The parent contributes 40 of the 100 degrees, which leaves 60 for the object's own rotation.
    EXPECT_NEAR(owner.transform().eulerAngles().z, 100, 1e-3f);
    EXPECT_NEAR(owner.transform().localEulerAngles().z, 60, 1e-3f);
}

// --- position and scale ---

TEST_F(TweenTest, PositionsMoveInWorldOrLocalSpaceOnAllAxesOrOne) {
    GameObject& parent = object("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    Transform& t = owner.transform();
    t.setParent(&parent.transform(), false);
    t.setLocalPosition({1, 2, 3});
    // The parent sits at x = 10, so world x = 20 is local x = 10. The one-axis move to world x =
    // 11 further down likewise ends on local x = 1.
    Tweens::move(t, {20, 4, 0}, 0.1f);
    frames(6);
    expectNear(t.position(), {20, 4, 0});
    expectNear(t.localPosition(), {10, 4, 0});

    // Both tweens write the same position in every frame. Each must change only its own component
    // of the current vector, or the one that runs later would undo the other.
    Tweens::localMoveAxis(t, Axis::Y, -2, 0.1f);
    Tweens::moveAxis(t, Axis::X, 11, 0.1f);
    frames(6);
    // Two one-axis tweens share the vector.
    expectNear(t.localPosition(), {1, -2, 0});
}

TEST_F(TweenTest, ScalesUniformlyPerAxisOrOnOneAxis) {
    Transform& t = owner.transform();
    const Tween uniform = Tweens::scale(t, 2.0f, 0.1f).ease(Ease::OutBack);
    frames(6);
    EXPECT_EQ(t.localScale(), Vec3(2)) << "lands exactly, overshoot or not";
    Tweens::scale(t, Vec3(1, 3, 1), 0.1f);
    frames(6);
    EXPECT_EQ(t.localScale(), Vec3(1, 3, 1));
    Tweens::scaleAxis(t, Axis::Z, 5, 0.1f);
    frames(6);
    EXPECT_EQ(t.localScale(), Vec3(1, 3, 5));
    EXPECT_FALSE(uniform);
}

TEST_F(TweenTest, StartValuesAreReadAtTheFirstStep) {
    Transform& t = owner.transform();
    Tweens::localMove(t, {4, 0, 0}, 0.1f).ease(Ease::Linear).delay(0.05f);
    frames(1);
    // The delay lasts 3 frames and this is after the first. Six frames in all leave 3 of movement,
    // half of the way from 2 to 4, which is 3; a start read when the tween was made would give 2.
    t.setLocalPosition({2, 0, 0}); // moved during the delay
    frames(5);
    expectNear(t.localPosition(), {3, 0, 0});
}

// --- punches ---

struct PunchCase {
    const char* name;
    int vibrato;
    float elasticity;
};

const PunchCase kPunchCases[] = {
    {"OneSwing", 1, 1},
    {"TenSwings", 10, 1},
    {"Inelastic", 5, 0},
    {"HalfElastic", 4, 0.5f},
};

class TweenPunch : public TweenTest, public testing::WithParamInterface<PunchCase> {
protected:
    void SetUp() override {
        // Values such as 0.3, 0.7 and 1.1 have no exact float form, so an end worked out with
        // rounding, instead of restored, would fail the exact comparisons.
        t.setLocalPosition({1.5f, -2.25f, 0.3f});
        t.setLocalScale({0.7f, 1.1f, 1});
        t.setLocalEulerAngles({0, 0, 33});
    }
    Transform& t = owner.transform();
};

TEST_P(TweenPunch, SwingsOutAlongThePunchAndEndsExactlyAtTheStart) {
    const PunchCase& c = GetParam();
    const Vec3 position = t.localPosition();
    const Vec3 scale = t.localScale();
    const Quat rotation = t.localRotation();
    // Three punches run on one transform for the same 30 frames, each on its own property, and
    // none may disturb the others.
    Tweens::punchPosition(t, {2, 0, 0}, 0.5f, c.vibrato, c.elasticity).ease(Ease::Linear);
    Tweens::punchScale(t, {0.5f, 0.5f, 0}, 0.5f, c.vibrato, c.elasticity).ease(Ease::Linear);
    Tweens::punchRotation(t, {0, 0, 20}, 0.5f, c.vibrato, c.elasticity).ease(Ease::Linear);
    float furthest = 0;
    float mostBehind = 0;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        // The offset from the start along the punch: positive is outwards, negative is the swing
        // back past the start.
        const float offset = t.localPosition().x - position.x;
        furthest = std::max(furthest, offset);
        mostBehind = std::min(mostBehind, offset);
        EXPECT_EQ(t.localPosition().y, position.y) << "only along the punch";
    }
    EXPECT_GT(furthest, 1.0f) << "swings out along the punch";
    EXPECT_LE(furthest, 2.0f);
    // With no elasticity the swing may return to the start but not cross it, so the minimum keeps
    // its initial 0. A single swing is left out of the opposite check.
    if (c.elasticity == 0) {
        EXPECT_EQ(mostBehind, 0) << "never past the start";
    } else if (c.vibrato > 1) {
        EXPECT_LT(mostBehind, -0.1f) << "swings back past the start";
    }
    EXPECT_EQ(t.localPosition(), position) << "exactly";
    EXPECT_EQ(t.localScale(), scale) << "exactly";
    // The dot product of two unit quaternions is 1 when they are equal. A tolerance is allowed
    // here, unlike for position and scale.
    EXPECT_NEAR(glm::dot(t.localRotation(), rotation), 1.0f, 1e-6f);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TweenPunch, testing::ValuesIn(kPunchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- getters and setters ---

TEST_F(TweenTest, TheSetterDecidesWhatIsStored) {
    int width = 100;
    Tweens::to(
        owner, [&] { return static_cast<float>(width); },
        [&](float v) { width = static_cast<int>(v); }, 200, 0.1f)
        .ease(Ease::Linear);
    frames(1);
    // One of six frames gives 100 + 100/6 = 116.67, and the cast cuts off the fraction. For the
    // same reason the last write must be exactly 200, as anything slightly below would be stored
    // as 199.
    EXPECT_EQ(width, 116) << "the integer part of 116.67";
    frames(5);
    EXPECT_EQ(width, 200);
}

TEST_F(TweenTest, ColoursTweenEveryChannelOrFadeTheAlphaOnly) {
    Color tint{1, 0, 0, 1};
    Color faded{0.2f, 0.4f, 0.6f, 1};
    // The returned lambda refers to the colour passed in, not to the parameter, so it stays valid
    // after this helper returns, for as long as that colour lives.
    auto get = [](Color& c) {
        return [&c] {
            return c;
        };
    };
    auto set = [](Color& c) {
        return [&c](Color v) {
            c = v;
        };
    };
    Tweens::color(owner, get(tint), set(tint), {0, 1, 0, 0.5f}, 0.1f).ease(Ease::Linear);
    Tweens::fade(owner, get(faded), set(faded), 0, 0.1f).ease(Ease::Linear);
    frames(3);
    // Halfway, red has gone from 1 to 0.5, green from 0 to 0.5, and alpha from 1 to 0.75 on its
    // way to 0.5.
    EXPECT_FLOAT_EQ(tint.r, 0.5f);
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    EXPECT_FLOAT_EQ(tint.a, 0.75f);
    EXPECT_FLOAT_EQ(faded.a, 0.5f);
    frames(3);
    EXPECT_EQ(tint, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(faded, (Color{0.2f, 0.4f, 0.6f, 0})) << "the colour itself is kept";
}

TEST_F(TweenTest, TheLaterOfTwoTweensOnOneValueHasTheLastWordAfterOthersEnd) {
    const Tween first = Tweens::to(owner, value, 1, 0.1f);
    Tweens::to(owner, value, 5, 0.1f);
    Tweens::to(owner, value, 9, 0.1f);
    // Leaves a hole in front of the two others. Filling it with the last tween would make the one
    // to 9 run before the one to 5, and the value would end on 5.
    first.kill();
    frames(1); // the pool closes the hole, keeping the order
    frames(5);
    EXPECT_EQ(value, 9);
}

} // namespace
