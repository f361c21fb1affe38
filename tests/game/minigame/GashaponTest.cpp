/*
 * Follows a capsule through its life: delivered, tapped until it swells open, its cat revealed,
 * and put away for the next game. The fixture builds the capsule with hidden halves and cat; tests
 * call getColor() before tapping, and read from the capsule how many taps it wants, because that
 * number varies. resetGashapon() ends a round and leaves the object inactive, so whoever goes on
 * with the same capsule must activate it again. Scale, pitch, collider and time scale are the
 * signs by which the steps are checked.
 */
#include "game/minigame/Gashapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <set>

using namespace engine;
using game::Gashapon;

namespace {

// A capsule as the scene makes it: sprite, collider, audio source and two halves, with the
// cat under its own parent; active, as the machine leaves it when it delivers.
class GashaponTest : public testing_support::EngineTest {
protected:
    GashaponTest() {
        GameObject& capsule = object("capsule");
        capsule.addComponent<SpriteRenderer>();
        capsule.addComponent<CircleCollider2D>();
        capsule.addComponent<AudioSource>().playOnAwake = false;
        for (const char* name : {"top", "bottom"}) {
            GameObject& piece = object(name);
            piece.addComponent<SpriteRenderer>();
            piece.transform().setParent(&capsule.transform(), false);
            // The first letter tells the halves apart: "top" goes to 0.5, "bottom" to -0.5.
            piece.transform().setLocalPosition({0, name[0] == 't' ? 0.5f : -0.5f, 0});
            piece.setActive(false);
        }
        GameObject& catParent = object("cat-parent");
        catParent.transform().setParent(&capsule.transform(), false);
        GameObject& cat = object("cat");
        cat.transform().setParent(&catParent.transform(), false);
        cat.setActive(false);
        gashapon = &capsule.addComponent<Gashapon>();
        frames(1);
    }

    float scale() const { return gashapon->transform().localScale().x; }

    // Taps until the capsule opens, and lets the reveal run to its end.
    void openOnce() {
        gashapon->gameObject().setActive(true);
        gashapon->getColor(0);
        frames(1);
        // The total is included because the tap that reaches it is the one that opens: with the
        // counter at 1 and a total of 5, the loop makes five taps.
        for (int tap = gashapon->touchesCounter(); tap <= gashapon->totalTouches(); ++tap) {
            gashapon->touchGashapon();
            frames(1);
        }
        // 200 frames, a little over 3 s, for the reveal to finish before the capsule is put away.
        frames(200);
        gashapon->resetGashapon();
    }

    Gashapon* gashapon = nullptr;
};

TEST_F(GashaponTest, EachSwellIsTwiceTheOneBeforeAndTheLastTapOpens) {
    // Repeated because the number of taps changes between rounds, from 4 to 7; a single round
    // would test one of these only.
    for (int attempt = 0; attempt < 40; ++attempt) {
        gashapon->getColor(0);
        const int n = gashapon->totalTouches();
        ASSERT_GE(n, 4);
        ASSERT_LE(n, 7);
        for (int tap = 1; tap < n; ++tap) {
            // The first swell is 0.6 / n and each tap doubles it. With n = 5 the third tap swells
            // by 0.6 * 4 / 5 = 0.48. It is read before the tap, since the tap already prepares the
            // next one.
            const float expected = 0.6f * static_cast<float>(1 << (tap - 1)) / n;
            EXPECT_NEAR(gashapon->increaseScale(), expected, 1e-5) << "tap " << tap << " of " << n;
            gashapon->touchGashapon();
            frames(1);
            EXPECT_TRUE(gashapon->gameObject().getComponent<Collider2D>()->enabled());
        }
        gashapon->touchGashapon();
        EXPECT_FALSE(gashapon->gameObject().getComponent<Collider2D>()->enabled()) << "opened";
        gashapon->resetGashapon();
        // The reset has switched the object off and the opening its collider; both go back on for
        // the next attempt.
        gashapon->gameObject().setActive(true);
        gashapon->gameObject().getComponent<Collider2D>()->setEnabled(true);
    }
}

TEST_F(GashaponTest, TheSqueakClimbsByAStepPerTapAndResetsWhenItOpens) {
    gashapon->getColor(0);
    const int n = gashapon->totalTouches();
    AudioSource& audio = *gashapon->audio;
    gashapon->touchGashapon();
    gashapon->touchGashapon();
    // Each tap adds 1 / n, so with n = 5 two taps give 1.4. As n is at least 4, two taps never
    // open the capsule.
    EXPECT_NEAR(audio.pitch, 1 + 2.0f / n, 1e-5);
    for (int tap = 3; tap <= n; ++tap) {
        gashapon->touchGashapon();
    }
    EXPECT_FLOAT_EQ(audio.pitch, 1);
}

TEST_F(GashaponTest, ASwellPunchesFromTheShowScaleAndSettlesBackOnIt) {
    gashapon->getColor(0);
    gashapon->touchGashapon();
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    float largest = 0;
    // 95 frames: 90 for the 1.5 s of the swell and 5 into the wobble, which is why the final scale
    // gets a tolerance of 0.05.
    for (int frame = 0; frame < 95; ++frame) {
        frames(1);
        largest = std::max(largest, scale());
    }
    // Halving gives back the swell that was really used, and 0.8 of it must be reached. With n = 4
    // that is 0.15, so the scale has to pass 1.62.
    EXPECT_GT(largest, 1.5f + gashapon->increaseScale() / 2 * 0.8f); // the swell was doubled after
    EXPECT_NEAR(scale(), 1.5f, 0.05f) << "back after 1.5 s, now wobbling";
    EXPECT_TRUE(gashapon->isSequenceRunning("closeAnimation"));
}

TEST_F(GashaponTest, OpeningFreezesTimeForATenthOfARealSecond) {
    gashapon->getColor(0);
    while (gashapon->touchesCounter() < gashapon->totalTouches()) {
        gashapon->touchGashapon();
    }
    gashapon->touchGashapon();
    int frozenFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Frames go on while the time scale is 0. A wait counted in game time would never end
        // there, so the freeze has to be timed by the real clock.
        frames(1);
        frozenFrames += time().timeScale() == 0 ? 1 : 0;
    }
    // 0.1 s at 60 frames a second; the frame that resumes may fall either side of the edge.
    EXPECT_GE(frozenFrames, 5);
    EXPECT_LE(frozenFrames, 7);
    EXPECT_FLOAT_EQ(time().timeScale(), 1);
}

TEST_F(GashaponTest, NoCoatShowsTwiceInARowAndEachCycleShowsAllTen) {
    std::vector<int> shown;
    for (int opening = 0; opening < 35; ++opening) {
        openOnce();
        // Read after the capsule is put away, so the order and the counter must still point at the
        // coat just shown.
        shown.push_back(gashapon->randomOrderCats()[gashapon->skinCounter()]);
    }
    // Covers the borders between cycles as well, such as opening 10 against opening 9, where a new
    // order could begin with the last coat of the old one.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], shown[i - 1]) << "opening " << i;
    }
    // Only full cycles are compared: 35 openings give three, and the last five are left out.
    for (std::size_t cycle = 0; cycle + 10 <= shown.size(); cycle += 10) {
        const std::set<int> coats(shown.begin() + cycle, shown.begin() + cycle + 10);
        EXPECT_EQ(coats.size(), 10u) << "cycle from opening " << cycle;
    }
}

TEST_F(GashaponTest, PuttingAwayStopsTheWobbleAndStoresTheCapsuleSmall) {
    gashapon->getColor(0);
    gashapon->touchGashapon();
    // Half a second into a swell of 1.5 s, so the reset has to stop it midway. The 120 frames
    // after it would be enough for the swell to play to its end if it were still running.
    frames(30);
    gashapon->resetGashapon();
    frames(120);
    EXPECT_FALSE(gashapon->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.4f) << "no swell or wobble goes on in the dark";
    EXPECT_FALSE(gashapon->isSequenceRunning("closeAnimation"));
}

// What a finger on the capsule finds: the machine's controller hands taps on by a point test.
bool tappable(const Gashapon& capsule) {
    const RaycastHit2D hit =
        Engine::physics().raycast(Vec2(capsule.transform().position()), {0, 0});
    // The owner is compared too, so another collider lying over the same point does not pass for
    // the capsule.
    return hit && hit.gameObject == &capsule.gameObject();
}

TEST_F(GashaponTest, ADeliveredCapsuleTakesNoTapUntilTheShowInvitesThemWhateverTheLastGameLeft) {
    struct Case {
        const char* lastGame;
        // A plain function pointer, which a lambda fits only without captures; hence the capsule
        // comes as an argument.
        void (*leave)(Gashapon&);
    };
    const Case cases[] = {
        {"none: the scene's collider is on",
         [](Gashapon&) {
         }},
        {"a show left with the capsule unopened",
         [](Gashapon& capsule) {
             capsule.inviteTaps();
             capsule.resetGashapon();
         }},
        {"a show that opened it",
         [](Gashapon& capsule) {
             capsule.inviteTaps();
             // Ends because the opening tap, too, raises the counter, which takes it past the
             // total.
             while (capsule.touchesCounter() <= capsule.totalTouches()) {
                 capsule.touchGashapon();
             }
             capsule.resetGashapon();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastGame);
        gashapon->gameObject().setActive(true);
        // The collider starts switched on in each case, and leave() then brings it to the state
        // the last game would have left.
        gashapon->gameObject().getComponent<Collider2D>()->setEnabled(true);
        gashapon->getColor(0);
        c.leave(*gashapon);
        // Stored, delivered and zoomed in this order, with inviteTaps() held back until the checks
        // are done.
        gashapon->putInMachine(nullptr);
        gashapon->deliver();
        gashapon->firstZoom();
        for (int frame = 0; frame < 60; ++frame) {
            frames(1);
            // Checked in each of the 60 frames, so a collider that came on for only a moment would
            // be caught too.
            ASSERT_FALSE(tappable(*gashapon)) << "during the drop and the zoom, frame " << frame;
        }
        gashapon->inviteTaps();
        frames(1);
        EXPECT_TRUE(tappable(*gashapon)) << "the show invites taps";
        gashapon->resetGashapon();
        frames(1);
    }
}

} // namespace
