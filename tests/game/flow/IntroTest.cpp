// The intro on the fixture videos (tests/fixtures/video): it waits for its player to prepare,
// logging "poop" each 0.1 s, plays, logs "peep" each 0.1 s while it plays, then 0.1 s later
// shows the loading object and hides itself. A player in error counts as ended.
#include "game/flow/Intro.h"

#include "engine/video/VideoPlayer.h"
#include "LoadingScreenFixture.h"
#include "support/Logged.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::Contains;
using testing::HasSubstr;

namespace {

class IntroTest : public flow_testing::LoadingScreenFixture {
protected:
    IntroTest() : m_logFrom(Log::nextSequence()) {}

    game::Intro& intro(const std::string& clip) {
        // The batch delays waking until the end of the function. The intro then finds its player,
        // the clip and the loading object already set, whatever the order in which they are
        // assigned here.
        World::LifecycleBatch batch(world());
        loading = &object("Loading");
        loading->setActive(false);
        GameObject& o = object("Intro");
        auto& player = o.addComponent<VideoPlayer>();
        // The video must not start by itself: starting it is the intro's job, and that is what
        // these tests watch.
        player.playOnAwake = false;
        player.playAudio = false;
        player.clip = clip;
        auto& made = o.addComponent<game::Intro>();
        made.loadingSprite = loading;
        return made;
    }
    // Frames until the loading object shows, at most `limit`.
    int framesUntilLoading(int limit) {
        return framesUntil([&] { return loading->activeSelf(); }, limit);
    }
    // Counts whole lines that match exactly, from the fixture's creation on, so it gives the
    // number of looks the intro made in one of its two waits.
    int countInfo(const std::string& text) const {
        const auto lines = testing_support::logged(LogLevel::Info, m_logFrom);
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    GameObject* loading = nullptr;

private:
    std::uint64_t m_logFrom;
};

TEST_F(IntroTest, AVideoPlaysToItsEndThenTheLoadingObjectShows) {
    game::Intro& shown = intro("video/colours");
    // A weak reference is kept to the object, as the intro is looked at again only after it has
    // finished.
    const Ref<GameObject> self = &shown.gameObject();
    const int ran = framesUntilLoading(600);
    ASSERT_TRUE(loading->activeSelf());
    EXPECT_FALSE(self->activeSelf()) << "the intro hides itself";
    // 0.4 s of pictures, looked at every 0.1 s, then 0.1 s more.
    EXPECT_GE(ran, flow_testing::framesFor(0.5));
    // The bounds are 30 and 48 frames. The 18 between them leave room for the player to prepare
    // and for the video's end to fall between two looks.
    EXPECT_LE(ran, flow_testing::framesFor(0.8));
    EXPECT_GE(countInfo("peep"), 4);
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

TEST_F(IntroTest, AVideoPreparedAtTheFirstLookStartsWithoutWaiting) {
    game::Intro& shown = intro("video/colours");
    auto* player = shown.gameObject().getComponent<VideoPlayer>();
    // Preparation is asked for here, ahead of the intro's first look, so the waiting loop has
    // nothing to wait for and must not log even one "poop".
    player->prepare();
    framesUntil([&] { return player->isPrepared(); }, 100000);
    ASSERT_TRUE(player->isPrepared());
    framesUntilLoading(600);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(countInfo("poop"), 0);
}

// The name becomes part of the test's name and so may hold only letters, digits and underscores.
// The clip is used twice, as the path to play and as the text the logged error has to contain.
struct Broken {
    const char* name;
    const char* clip;
};

class IntroOnABrokenVideo : public IntroTest, public testing::WithParamInterface<Broken> {};

TEST_P(IntroOnABrokenVideo, IsLoggedAndTheIntroGoesOn) {
    intro(GetParam().clip);
    // The wait ends as soon as the loading object shows, so the large limit is reached only if the
    // intro hangs on the broken clip.
    framesUntilLoading(100000);
    EXPECT_TRUE(loading->activeSelf()) << "a player in error counts as ended";
    EXPECT_THAT(takeErrors(), Contains(HasSubstr(GetParam().clip)));
}

INSTANTIATE_TEST_SUITE_P(Clips, IntroOnABrokenVideo,
                         testing::Values(Broken{"Missing", "video/no-such-clip"},
                                         Broken{"Damaged", "video/damaged"},
                                         Broken{"NotAVideo", "video/not-a-video"}),
                         [](const testing::TestParamInfo<Broken>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(IntroTest, WithoutAPlayerTheIntroIsLoggedAndGoesOn) {
    {
        // As in intro(), the batch keeps the component asleep until loadingSprite is set; here the
        // player is left out on purpose.
        World::LifecycleBatch batch(world());
        loading = &object("Loading");
        loading->setActive(false);
        object("Intro").addComponent<game::Intro>().loadingSprite = loading;
    }
    // The missing player has to be reported and then passed over, otherwise the game would stop at
    // its first screen.
    framesUntilLoading(600);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("has no VideoPlayer")));
}

} // namespace
