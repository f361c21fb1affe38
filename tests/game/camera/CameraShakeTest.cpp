/*
 * Checks that a shake moves an object at random within a radius and then returns it to where the
 * shake began. The shake advances with the frames, and its place of return is taken when initShake
 * is called, not when the component is added.
 */
#include "game/camera/CameraShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <glm/geometric.hpp>

using namespace engine;
using game::CameraShake;

namespace {

class CameraShakeTest : public testing_support::EngineTest {
protected:
    CameraShakeTest() { shaken.transform().setLocalPosition(kHome); }

    static constexpr Vec3 kHome{1, 2, -10};
    GameObject& shaken = object("Camera");
    CameraShake& shake = shaken.addComponent<CameraShake>();
};

TEST_F(CameraShakeTest, AShakeStaysInsideItsRadiusForItsDurationThenPutsThePlaceBack) {
    shake.initShake(0.3f, 1);
    // Keeps the largest distance seen, since a single frame's offset may happen to be near zero.
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        farthest = std::max(farthest, glm::distance(shaken.transform().localPosition(), kHome));
    }
    EXPECT_GT(farthest, 0.05f);
    EXPECT_LE(farthest, 0.3f + 1e-5f);
    // Two spare frames beyond the one-second duration, so that rounding in the summed frame times
    // cannot leave the shake unfinished.
    frames(2);
    EXPECT_EQ(shaken.transform().localPosition(), kHome);
    EXPECT_EQ(shake.shakeDuration, 0);
}

TEST_F(CameraShakeTest, ASecondShakeStartsFromWhereTheFirstHadMovedIt) {
    shake.initShake(0.5f, 1);
    frames(10);
    const Vec3 displaced = shaken.transform().localPosition();
    ASSERT_NE(displaced, kHome);
    shake.initShake(0.5f, 0.2f);
    frames(30);
    // 30 frames outlast the 0.2 s shake, and the object rests at the displaced place, not at
    // kHome. A caller that restarts a running shake thus shifts the object for good.
    EXPECT_EQ(shaken.transform().localPosition(), displaced);
}

TEST_F(CameraShakeTest, NothingMovesUntilAShakeStarts) {
    // A duration set directly does not start a shake; that takes initShake.
    shake.shakeDuration = 2;
    frames(10);
    EXPECT_EQ(shaken.transform().localPosition(), kHome);
}

} // namespace
