/*
 * Checks that each vibration call reaches the installed vibrator as one request, in order, or is
 * refused with an error when its pattern is not valid. The fixture installs a recording vibrator,
 * so the tests read back what was asked without any motor.
 */
#include "game/common/Vibration.h"

#include "engine/platform/null/RecordingVibrator.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using engine::platform::Vibrator;
using game::Vibration;
using std::chrono::milliseconds;

namespace {

class VibrationTest : public testing_support::EngineTest {
protected:
    engine::Installed<Vibrator> m_vibrator{std::make_unique<engine::platform::RecordingVibrator>()};
};

TEST_F(VibrationTest, EveryCallReachesTheVibrator) {
    Vibration::Vibrate();
    Vibration::Vibrate(120L);
    Vibration::InstantVibrate(30);
    Vibration::Vibrate({0, 100, 50, 200}, 2);
    Vibration::Cancel();
    const std::vector<Vibrator::Request> asked = m_vibrator->takeRequests();
    ASSERT_EQ(asked.size(), 5u);
    using Pattern = Vibrator::Pattern;
    // A pattern alternates waiting and buzzing and starts with a wait, so a single length becomes
    // a wait of 0 followed by that length.
    EXPECT_EQ(asked[0].pattern, (Pattern{milliseconds(0), Vibrator::kDefaultLength}));
    EXPECT_EQ(asked[1].pattern, (Pattern{milliseconds(0), milliseconds(120)}));
    EXPECT_EQ(asked[2].pattern, (Pattern{milliseconds(0), milliseconds(30)}));
    EXPECT_EQ(asked[3].pattern,
              (Pattern{milliseconds(0), milliseconds(100), milliseconds(50), milliseconds(200)}));
    EXPECT_EQ(asked[3].repeat, 2);
    EXPECT_TRUE(asked[4].cancel);
    for (const Vibrator::Request& request : asked) {
        EXPECT_FALSE(request.played) << "a recording vibrator has no motor";
    }
    EXPECT_FALSE(Vibration::HasVibrator());
    EXPECT_FALSE(Vibration::isAndroid());
}

TEST_F(VibrationTest, PatternsAndroidWouldRefuseAreRefused) {
    // In turn: a repeat index of 2 where the last is 1, a negative time, an empty pattern, and a
    // repeat below -1, the value that means no repeat.
    Vibration::Vibrate({0, 100}, 2);
    Vibration::Vibrate({0, -5}, -1);
    Vibration::Vibrate({}, -1);
    Vibration::Vibrate(std::vector<long>{0, 100}, -2);
    EXPECT_TRUE(m_vibrator->takeRequests().empty());
    EXPECT_EQ(takeErrors().size(), 4u);
}

} // namespace
