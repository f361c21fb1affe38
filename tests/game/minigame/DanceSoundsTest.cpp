/*
 * Checks how rows of clips, waits and repeats become a track of single steps, and how the capsule
 * plays that track when its cat starts a dance. The fixture ties one set of sounds, for the dance
 * "shy", to a capsule; setSteps() fills its rows. Tests then either look at track() directly or
 * call setCatAnimation() and let heardOver() list which clip started in which frame. Rows that
 * cannot be played must give an empty track, one error and no running sequence.
 */
#include "game/minigame/DanceSounds.h"

#include "engine/audio/AudioTest.h"
#include "game/minigame/Gashapon.h"

#include <gmock/gmock.h>

using namespace engine;
using game::DanceSounds;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A capsule with the sounds of one dance beside it, and three of its dance clips in tones named
// after them.
class DanceSoundsTest : public audio_test::AudioTest {
protected:
    // The frame lets the components start; the sounds and errors of that start are then taken
    // away, so that each test sees only its own.
    DanceSoundsTest() {
        GameObject& capsule = object("capsule");
        capsule.addComponent<AudioSource>().playOnAwake = false;
        sounds = &capsule.addComponent<DanceSounds>();
        sounds->dance = "shy";
        gashapon = &capsule.addComponent<game::Gashapon>();
        gashapon->danceSounds.emplace_back(sounds);
        // Rows name the capsule's field, such as clipClap, while a started sound is listed under
        // the name of its tone, such as clap.
        gashapon->clipCatBall = clip("ball", {.seconds = 0.05});
        gashapon->clipClap = clip("clap", {.seconds = 0.05});
        gashapon->clipCatShy = clip("shy", {.seconds = 0.05});
        frames(1);
        audio().takeStartedSounds();
        takeErrors(); // this capsule has no halves to burst into
    }

    // Clips by the capsule's field names.
    void setSteps(std::vector<std::string> clips, std::vector<float> waits,
                  std::vector<int> repeats, int loopFrom) {
        // Sized before clips is moved from, as its size cannot be relied on afterwards. Volumes
        // therefore always match the clips, and an "as many" refusal can only come from waits or
        // repeats.
        sounds->volumes.assign(clips.size(), 1);
        sounds->clips = std::move(clips);
        sounds->waits = std::move(waits);
        sounds->repeats = std::move(repeats);
        sounds->loopFrom = loopFrom;
    }

    // "clip@frame" for each clip started over `count` frames, counted from the first.
    std::vector<std::string> heardOver(int count) {
        // Sounds are taken before the frame advances, so "@0" means started by the call just
        // before heardOver(). What starts in the very last frame is not reported.
        std::vector<std::string> heard;
        for (int frame = 0; frame < count; ++frame) {
            for (const AudioSystem::StartedSound& s : audio().takeStartedSounds()) {
                heard.push_back(s.clip + "@" + std::to_string(frame));
            }
            frames(1);
        }
        return heard;
    }

    DanceSounds* sounds = nullptr;
    game::Gashapon* gashapon = nullptr;
};

TEST_F(DanceSoundsTest, RepeatsAreWrittenOutAndTheLoopBeginsAtItsStep) {
    // Repeats of 1, 3 and 2 write out six steps: 0 is the ball, 1 to 3 the clap, 4 and 5 the shy
    // clip. Row 1 begins at step 1.
    setSteps({"clipCatBall", "clipClap", "clipCatShy"}, {0, 0.25f, 1}, {1, 3, 2}, 1);
    const DanceSounds::Track track = sounds->track(*gashapon);
    ASSERT_EQ(track.steps.size(), 6u);
    EXPECT_EQ(track.loopFrom, 1u);
    EXPECT_EQ(track.steps[3].clip, gashapon->clipClap);
    EXPECT_EQ(track.steps[4].clip, gashapon->clipCatShy);
    EXPECT_EQ(track.next(4), 5u);
    EXPECT_EQ(track.next(5), 1u) << "after the last step, back to the loop";
}

struct Refusal {
    const char* name;
    std::vector<std::string> clips;
    std::vector<float> waits;
    std::vector<int> repeats;
    int loopFrom;
    const char* why;

    // GoogleTest finds this by the argument's type and prints the row's name instead of the raw
    // bytes of the struct.
    friend void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }
};

class DanceSoundsRefusalTest : public DanceSoundsTest,
                               public testing::WithParamInterface<Refusal> {};

TEST_P(DanceSoundsRefusalTest, AnUnplayableRowIsRefusedRatherThanRunOffItsEndOrForever) {
    setSteps(GetParam().clips, GetParam().waits, GetParam().repeats, GetParam().loopFrom);
    EXPECT_TRUE(sounds->track(*gashapon).steps.empty());
    // ElementsAre with one matcher also demands that there is exactly one error.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(GetParam().why)));

    gashapon->setCatAnimation("shy");
    EXPECT_TRUE(heardOver(3).empty());
    EXPECT_FALSE(gashapon->isSequenceRunning("AnimationSound"));
}

const std::vector<std::string> kTwoClips = {"clipCatBall", "clipClap"};

// Each row breaks one rule. With two rows only 0 and 1 are valid loop starts, so 2 and -1 are
// refused. A loop over row 1 takes no time if its wait is 0, and equally if its wait is 1 but it
// is repeated 0 times; either would go round forever within one frame.
INSTANTIATE_TEST_SUITE_P(
    Rows, DanceSoundsRefusalTest,
    testing::Values(Refusal{"WaitMissing", kTwoClips, {1}, {1, 1}, 0, "as many"},
                    Refusal{"RepeatsMissing", kTwoClips, {1, 1}, {}, 0, "as many"},
                    Refusal{"LoopPastTheEnd", kTwoClips, {1, 1}, {1, 1}, 2, "no step"},
                    Refusal{"LoopBeforeTheStart", kTwoClips, {1, 1}, {1, 1}, -1, "no step"},
                    Refusal{"LoopWithoutAWait", kTwoClips, {1, 0}, {1, 1}, 1, "never waits"},
                    Refusal{"LoopRepeatedNever", kTwoClips, {1, 1}, {1, 0}, 1, "never waits"},
                    // A clip's path, not a field of the capsule.
                    Refusal{"ClipNotOfTheCapsule",
                            {"clipCatBall", "Game/sounds/clap"},
                            {1, 1},
                            {1, 1},
                            0,
                            "'Game/sounds/clap' is no clip of the capsule"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DanceSoundsTest, TheCapsulePlaysTheDancesStepsWithTheirWaitsThenLoops) {
    // A silence, two quick claps, then a long one; the loop leaves out the silence.
    setSteps({"", "clipClap", "clipCatShy"}, {0.1f, 0.25f, 1}, {1, 2, 1}, 1);
    gashapon->setCatAnimation("shy");
    // At 60 frames a second the first row's 0.1 s takes 6 frames. The claps follow 15 frames apart
    // (6, 21), the shy clip at 36, and its 1 s wait leads to 96, where the loop starts again at
    // the clap. The next clap would come at 186, after the 130 frames heard.
    EXPECT_THAT(heardOver(130),
                ElementsAre("clap@6", "clap@21", "shy@36", "clap@96", "clap@111", "shy@126"));
}

TEST_F(DanceSoundsTest, ADanceWithoutSoundsIsSilent) {
    setSteps({"clipClap"}, {0.25f}, {1}, 0);
    // The only sounds belong to "shy". Another dance finds none, which must not count as an error.
    gashapon->setCatAnimation("kiss");
    EXPECT_TRUE(heardOver(30).empty());
    EXPECT_TRUE(takeErrors().empty());
}

} // namespace
