/*
 * Checks the video player without drawing: which decoded picture it holds at a given frame, how
 * loud the mix is, and what state and error it reports. The tests set up a player on a short clip,
 * step the engine by whole frames and compare the picture's colours with those due at that time.
 * At 60 frames a second each picture lasts six frames and the whole clip 24. Preparing and playing
 * take effect within the call, so several checks follow them with no frame between.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/video/DecodedMedia.h"
#include "support/EngineTest.h"

#include <cmath>
#include <gmock/gmock.h>
#include <string>
#include <vector>

using namespace engine;
using ::testing::HasSubstr;

namespace {

// tests/fixtures/video/colours.mp4: 64 × 32 pixels at 10 pictures a second, 0.4 s, with a
// 440 Hz tone. Made with
//   ffmpeg -f lavfi -i
//   "nullsrc=s=64x32:r=10:d=0.4,format=gbrp,geq=r='if(eq(N,0)+eq(N,3)*lt(Y,16),255,0)':g='if(eq(N,1)+eq(N,3)*lt(Y,16),255,0)':b='if(eq(N,2)+eq(N,3)*lt(Y,16),255,0)'"
//     -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=0.4" -c:v libx264 -preset veryslow
//     -crf 10 -pix_fmt yuv420p -threads 1 -c:a aac -b:a 32k -fflags +bitexact -flags:v +bitexact
//     -flags:a +bitexact -map_metadata -1 -movflags +faststart colours.mp4
// The pictures: red, green, blue, then white above black.
constexpr const char* kColours = "video/colours";

struct Rgb {
    int r, g, b;
};

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// The lossy encoding moves colours a little.
constexpr int kTolerance = 24;

// Rows follow each other without gaps, four bytes to a pixel, and alpha is left out. In a 64-wide
// frame, (32, 8) starts at byte (8 × 64 + 32) × 4 = 2176. The point must lie inside the frame, as
// nothing here checks it.
Rgb pixel(const video::VideoFrame& frame, int x, int y) {
    const std::uint8_t* p = &frame.rgba[std::size_t(y * frame.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Compares channel by channel, so one channel beyond the tolerance is enough to tell two colours
// apart.
bool near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

class VideoPlayerTest : public testing_support::EngineTest {
protected:
    VideoPlayer& player(const std::string& clip = kColours) {
        VideoPlayer& p = object("Video").addComponent<VideoPlayer>();
        p.playOnAwake = false;
        p.playAudio = false;
        p.clip = clip;
        return p;
    }

    // The colours above and below the picture's middle.
    static std::pair<Rgb, Rgb> shown(const VideoPlayer& p) {
        const video::VideoFrame* frame = p.shownPicture();
        EXPECT_NE(frame, nullptr);
        if (frame == nullptr) {
            // An empty pair reads as black on black, but the expectation above has already failed
            // the test by then.
            return {};
        }
        // Samples at rows 8 and 24 of 32, well away from the edge between white and black at row
        // 16, where the encoding blurs colours.
        return {pixel(*frame, frame->width / 2, frame->height / 4),
                pixel(*frame, frame->width / 2, frame->height * 3 / 4)};
    }

    // Loudness of the last frame's mix.
    static float loudness() {
        // The root mean square of the samples, so the sign of the wave does not cancel out; an
        // empty mix counts as silence and avoids a division by zero.
        const std::span<const float> mix = Engine::audio().lastMix();
        float sum = 0;
        for (const float sample : mix) {
            sum += sample * sample;
        }
        return mix.empty() ? 0 : std::sqrt(sum / float(mix.size()));
    }
};

struct Moment {
    int framesAfterPlay;
    Rgb top;
    Rgb bottom;
};

TEST_F(VideoPlayerTest, ShowsEachPictureFromItsTimeByTheFrameClock) {
    VideoPlayer& p = player();
    frames(1);
    p.prepare();
    ASSERT_TRUE(p.isPrepared()) << p.error();
    p.play();
    ASSERT_TRUE(p.isPlaying());
    // Holds the first and last frame of every picture, so a change one frame early or late fails.
    const Moment moments[] = {
        {0, kRed, kRed},    {5, kRed, kRed},    {6, kGreen, kGreen},  {11, kGreen, kGreen},
        {12, kBlue, kBlue}, {17, kBlue, kBlue}, {18, kWhite, kBlack}, {23, kWhite, kBlack},
    };
    int at = 0;
    for (const Moment& moment : moments) {
        // Moments count from play(), so only the difference is stepped. The first step is zero
        // frames: the red picture has to be there as soon as play() returns.
        frames(moment.framesAfterPlay - at);
        at = moment.framesAfterPlay;
        const auto [top, bottom] = shown(p);
        EXPECT_TRUE(near(top, moment.top) && near(bottom, moment.bottom))
            << "frame " << at << ": top " << top.r << "," << top.g << "," << top.b << " bottom "
            << bottom.r << "," << bottom.g << "," << bottom.b;
        EXPECT_TRUE(p.isPlaying()) << "frame " << at;
    }
    // 0.4 s after play the last picture has had its time; it stays on the target.
    frames(24 - at);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(near(shown(p).first, kWhite));
    // Counts pictures, not frames: four over the 24 frames.
    EXPECT_EQ(p.measurements().shown, 4);
    EXPECT_EQ(p.measurements().dropped, 0);
    EXPECT_TRUE(takeErrors().empty());
}

TEST_F(VideoPlayerTest, PlayPreparesFirstAndALoopingClipStartsAgain) {
    VideoPlayer& p = player();
    p.isLooping = true;
    // Overrides the helper's setting before the first frame, which is what starts the player here.
    p.playOnAwake = true;
    frames(1);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_TRUE(near(shown(p).first, kRed));
    frames(24);
    EXPECT_TRUE(near(shown(p).first, kRed)) << "0.4 s: the second pass";
    frames(6);
    EXPECT_TRUE(near(shown(p).first, kGreen));
    // 24 + 6 + 54 = 84 frames after the first picture. 84 is three passes of 24 and 12 more, and
    // frame 12 of a pass is blue.
    frames(54);
    EXPECT_TRUE(near(shown(p).first, kBlue)) << "1.4 s: the fourth pass";
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(VideoPlayerTest, StopEndsPlayingAndTheNextPlayStartsFromTheBeginning) {
    VideoPlayer& p = player();
    p.play();
    frames(13);
    EXPECT_TRUE(near(shown(p).first, kBlue));
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.isPrepared());
    // The stop has dropped the prepared clip, so this call has to prepare it again before it can
    // show red.
    p.play();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_TRUE(near(shown(p).first, kRed));
}

TEST_F(VideoPlayerTest, TheSoundTrackStartsWithTheFirstPictureAndEndsWithTheClip) {
    VideoPlayer& p = player();
    p.playAudio = true;
    frames(3);
    EXPECT_LT(loudness(), 0.01f);
    p.play();
    frames(1);
    const float first = loudness();
    EXPECT_GT(first, 0.03f) << "the tone sounds in the frame that shows the first picture";
    // 21 frames in all, still inside the clip's 24; the ten after that go past its end.
    frames(20);
    EXPECT_GT(loudness(), 0.03f);
    frames(10);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_LT(loudness(), 0.01f);
}

struct Fault {
    const char* clip;
    const char* reason;
};

TEST_F(VideoPlayerTest, AClipThatCannotPlayIsLoggedAndPutsThePlayerInError) {
    const Fault faults[] = {
        {"video/missing", "there is no such resource"},
        {"video/not-a-video", "not a video file FFmpeg reads"},
        {"video/truncated", "no decoder for its pictures"},
        {"video/damaged", "it holds no picture"},
        {"", "no clip is set"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.clip);
        VideoPlayer& p = player(fault.clip);
        p.play();
        // The second frame would bring out an error that is logged again on every frame; exactly
        // one is expected below.
        frames(2);
        EXPECT_TRUE(p.hasError());
        EXPECT_THAT(p.error(), HasSubstr(fault.reason));
        EXPECT_FALSE(p.isPrepared());
        EXPECT_FALSE(p.isPlaying());
        // Taking the errors empties the list, so each round counts its own.
        const std::vector<std::string> errors = takeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr(std::string("Video '") + fault.clip + "'"));
        EXPECT_THAT(errors[0], HasSubstr(fault.reason));
    }
}

TEST_F(VideoPlayerTest, APlayerInErrorTriesAgainWhenAskedToPrepare) {
    VideoPlayer& p = player("video/missing");
    p.prepare();
    EXPECT_TRUE(p.hasError());
    p.clip = kColours;
    // A failed player is not stuck: a new prepare() reads the changed clip and clears the error.
    p.prepare();
    EXPECT_TRUE(p.isPrepared());
    EXPECT_FALSE(p.hasError());
    takeErrors();
}

} // namespace
