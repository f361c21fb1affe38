// The starters of the first scenes, timed in frames at 1/60 s from the frame they start in: a
// load asked for a scene the list lacks is logged in the frame that asks, which dates it.
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/ChangeScene.h"
#include "game/flow/FadeTransition.h"
#include "game/flow/LoadIntro.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/SceneLoader.h"
#include "LoadingScreenFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using flow_testing::framesFor;
using testing::HasSubstr;

namespace {

// Every test sets its objects up before it runs the first frame, as components start in that frame
// and read their fields from then on. Frame 1 is therefore the start, and a delay of n frames ends
// in frame n + 1.
class SceneStartersTest : public flow_testing::LoadingScreenFixture {
protected:
    // The frame, counted from 1, in which a load of a scene the list lacks is first logged.
    int frameOfMissingLoad(int limit) {
        // Drops whatever was logged before, so that only an error from the frames run here can be
        // found.
        takeErrors();
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            for (const std::string& error : takeErrors()) {
                if (error.find("not in the scene list") != std::string::npos) {
                    return frame;
                }
            }
        }
        // No frame has the number 0, so a load that never came within the limit fails any
        // comparison with an expected frame.
        return 0;
    }
    // Writes a field through the component's own field list, found by name. The cast from the
    // untyped pointer is unchecked, so T must be exactly the field's type: 99 makes it int, and a
    // reference field needs its Ref spelled out. A name that matches no field writes nothing and
    // reports nothing.
    template <class T> static void setField(Component& c, std::string_view name, T value) {
        for (auto& [fieldName, ref] : fieldsOf(c)) {
            if (fieldName == name) {
                *static_cast<T*>(ref.value) = value;
            }
        }
    }
    static AssetRef<AudioClip> beep() { return Engine::resources().load<AudioClip>("audio/beep"); }
    game::ChangeScene& changeScene(GameObject& on, std::string target) {
        auto& change = on.addComponent<game::ChangeScene>();
        change.sceneName = std::move(target);
        change.sound = beep();
        return change;
    }
    // A missing AudioSource counts as silence, so this can be asked before any sound was played.
    static bool soundPlaying(const Component& c) {
        const auto* source = c.gameObject().getComponent<AudioSource>();
        return source != nullptr && source->isPlaying();
    }
};

TEST_F(SceneStartersTest, TheIntroLoaderAsksAfterHalfASecondWhileItsTextCycles) {
    Engine::prefs().setInt("MenuScrolled", 4);
    GameObject& o = object("Loading");
    auto& text = o.addComponent<ui::Text>();
    text.color = {0, 0, 0, 0};
    auto& loader = o.addComponent<game::LoadIntro>();
    loader.LoadingText = &text;
    // The scene list has no place 99, so the load is refused with an error and the loader's scene
    // stays to be watched.
    setField(loader, "scene", 99);
    std::vector<std::string> shown;
    takeErrors();
    int asked = 0;
    for (int frame = 1; frame <= framesFor(1.0); ++frame) {
        frames(1);
        // The text of game time 0, 0.2, 0.4 …: the start is frame 1.
        if ((frame - 1) % framesFor(0.2) == 0) {
            shown.push_back(text.text);
        }
        // The log is emptied each frame until the first error, so `asked` keeps the first frame
        // with one.
        if (asked == 0 && !takeErrors().empty()) {
            asked = frame;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                               "Loading"}));
    // Half a second is 30 frames, counted from the start in frame 1, which gives frame 31.
    EXPECT_EQ(asked, framesFor(0.5) + 1);
    // The loop ended at frame 60, which is 59 frames after the start. One more completes the
    // second that the fade takes.
    frames(1);
    EXPECT_EQ(text.color, Color::black()) << "faded to opaque black within a second";
    EXPECT_EQ(Engine::prefs().getInt("MenuScrolled"), -1);
}

TEST_F(SceneStartersTest, TheIntroLoaderLoadsItsScene) {
    auto& loader = object("Loading").addComponent<game::LoadIntro>();
    // Place 1 in the fixture's scene list is "Second", so a valid number really changes the scene.
    setField(loader, "scene", 1);
    framesUntil([] { return activeScene() == "Second"; });
    EXPECT_EQ(activeScene(), "Second");
}

TEST_F(SceneStartersTest, TheSceneLoaderAsksAfterOneAndAHalfSecondsWhileItsSpriteBlinks) {
    auto& sprite = object("Blink").addComponent<SpriteRenderer>();
    auto& loader = object("Loader").addComponent<game::SceneLoader>();
    setField(loader, "scene", 99);
    setField(loader, "loadingText", Ref<SpriteRenderer>(&sprite));
    // The channels all differ and alpha is neither 0 nor 1, so a blink that touched the colour or
    // left alpha alone would show.
    sprite.color = {0.2f, 0.4f, 0.6f, 0.5f};
    // 90 frames after the start in frame 1, so frame 91.
    EXPECT_EQ(frameOfMissingLoad(framesFor(2)), framesFor(1.5) + 1);
    // Game time 1 s is frame 60, 2 s frame 120 …; each frame's update sees its own time.
    struct Sample {
        double seconds;
        float alpha;
    };
    // Goes on from the frames the check above has already run, up to frame 120. The first sample
    // of the loop then has no frames left to run, and the later ones run 60 each.
    frames(framesFor(2) - time().frameCount());
    // Alpha is 0 at 2 s, back at 1 at 3 s and 0 again at 4 s: a swing takes one second each way,
    // and it goes on after the load was asked for.
    for (const Sample sample : {Sample{2, 0}, Sample{3, 1}, Sample{4, 0}}) {
        frames(framesFor(sample.seconds) - static_cast<int>(time().frameCount()));
        EXPECT_NEAR(sprite.color.a, sample.alpha, 1e-4) << "at " << sample.seconds << " s";
        EXPECT_EQ(Vec3(sprite.color.r, sprite.color.g, sprite.color.b), Vec3(0.2f, 0.4f, 0.6f));
    }
}

TEST_F(SceneStartersTest, TheLogoAsksItsChangeSceneAfterHalfASecondThenRaisesOnHide) {
    GameObject& logo = object("Logo");
    auto& image = logo.addComponent<ui::Image>();
    image.color = {1, 0.5f, 0.5f, 1};
    GameObject& shine = child(logo, "Shine");
    auto& shineImage = shine.addComponent<ui::Image>();
    shineImage.color = {0, 1, 0, 1};
    // The screen has no scene of its own set here. The load comes from the ChangeScene on the same
    // object, whose unknown name makes it visible in the log.
    changeScene(logo, "Nowhere");
    auto& screen = logo.addComponent<game::LoadScreen>();
    int hidden = 0;
    screen.onHide.addListener([&] { ++hidden; });
    EXPECT_EQ(frameOfMissingLoad(framesFor(1)), framesFor(0.5) + 1);
    // The frames stopped at the one that logged the load, so onHide was raised by then, and just
    // once.
    EXPECT_EQ(hidden, 1);

    // Takes effect at once, with no frame run between. Only alpha is replaced; each image keeps
    // its own red, green and blue.
    screen.fade(0.25f);
    EXPECT_EQ(image.color, Color(1, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(shineImage.color, Color(0, 1, 0, 0.25f)) << "every image below it too";
}

TEST_F(SceneStartersTest, AChangeOnClickLoadsItsSceneAndClicks) {
    GameObject& o = object("Go");
    o.addComponent<ui::Image>();
    game::ChangeScene& change = changeScene(o, "Second");
    int before = 0;
    change.beforeChange.addListener([&] { ++before; });
    // The button is added when the component starts, so it can't be looked up before a frame has
    // run.
    frames(1);
    auto* button = o.getComponent<ui::Button>();
    ASSERT_NE(button, nullptr) << "a button was added";
    button->press();
    // The listener and the click sound both come within press() itself, while the new scene is
    // active only after the next frame.
    EXPECT_EQ(before, 1);
    EXPECT_TRUE(soundPlaying(change));
    frames(1);
    EXPECT_EQ(activeScene(), "Second");
}

TEST_F(SceneStartersTest, WithoutRunOnClickNoButtonIsAddedAndLoadChangesTheScene) {
    game::ChangeScene& change = changeScene(object("Go"), "Nowhere");
    // Must be cleared before the first frame, which is when the button would be added.
    change.runOnClick = false;
    frames(1);
    EXPECT_EQ(change.gameObject().getComponent<ui::Button>(), nullptr);
    takeErrors();
    // Loading by name also stores the name, so the plain load() after it asks for "First" and no
    // longer for "Nowhere", which would log an error.
    change.load("First");
    change.load();
    EXPECT_EQ(change.sceneName, "First");
    frames(1);
    EXPECT_EQ(activeScene(), "First");
    EXPECT_THAT(takeErrors(), testing::IsEmpty()) << "both loads asked for First";
}

TEST_F(SceneStartersTest, BehindAFadeASecondLoadOnlyClicksAgain) {
    auto& templateFade = object("Fade").addComponent<game::FadeTransition>();
    templateFade.fadeOutTexture = Engine::resources().load<Texture>("render/quad");
    game::ChangeScene& change = changeScene(object("Go"), "Second");
    change.hasFadeTransition = true;
    change.fade = &templateFade;
    frames(2);
    ASSERT_TRUE(change.fade);
    EXPECT_NE(change.fade.get(), &templateFade) << "it fades with a copy of its own";
    // Held apart from `change`, whose object goes with the old scene. The copy outlives that
    // change, and this reference turns false once it is destroyed.
    const Ref<game::FadeTransition> copy = change.fade;
    change.load();
    frames(2);
    // Silenced by hand, so that a sound playing after the second load can only be a new click.
    change.gameObject().getComponent<AudioSource>()->stop();
    change.load();
    EXPECT_TRUE(soundPlaying(change)) << "the click plays again";
    EXPECT_EQ(activeScene(), "");
    framesUntil([&] { return activeScene() == "Second"; });
    EXPECT_EQ(activeScene(), "Second") << "loaded once covered";
    ASSERT_TRUE(copy) << "the copy uncovers the new scene";
    // The copy removes itself when it has uncovered the scene. Waiting for that also gives a
    // second load, had one been queued, time to show.
    framesUntil([&] { return !copy; });
    EXPECT_FALSE(copy);
    EXPECT_EQ(activeScene(), "Second") << "loaded once only";
}

TEST_F(SceneStartersTest, AFadeWantedWithoutOneIsLoggedAndNothingChangesOnClick) {
    GameObject& o = object("Go");
    o.addComponent<ui::Image>();
    game::ChangeScene& change = changeScene(o, "Second");
    change.hasFadeTransition = true;
    frames(1);
    EXPECT_THAT(takeErrors(),
                testing::Contains("Add FadeTransition obj, or unselect hasFadeTransition"));
    // "Second" is in the list, so either way of asking would change the scene if the missing fade
    // didn't hold it back.
    o.getComponent<ui::Button>()->press();
    change.load();
    frames(2);
    EXPECT_EQ(activeScene(), "");
}

} // namespace
