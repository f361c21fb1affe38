// The settings' no-ads button: it turns the ads off through the ad wrapper, for good, and its
// sprite says whether they are still on.
#include "game/monetisation/NoAdsButton.h"

#include "AdsFixture.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "game/monetisation/Admob.h"

#include <gmock/gmock.h>

using engine::AssetRef;
using engine::Sprite;
using game::Admob;
using game::NoAdsButton;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Puts the button on an object with an image and compares the image's sprite with the button's two
// sprites before and after a press. The "noads" preference is the lasting half of the state and
// the Admob wrapper the live half. Tests that need the wrapper call Admob::Init() before making
// the button, and any stored value is set before that.
class NoAdsButtonTest : public monetisation_test::AdsFixture {
protected:
    NoAdsButton& button() {
        engine::GameObject& o = object("NoAds");
        o.addComponent<engine::ui::Image>();
        auto& button = o.addComponent<NoAdsButton>();
        // The two sprites must be different assets, or the comparisons could not tell on from off.
        button.onSprite = engine::Engine::resources().load<Sprite>("render/quad");
        button.offSprite = engine::Engine::resources().load<Sprite>("render/pivoted");
        // A frame passes so that the button has started before a test looks at its image.
        frames(1);
        return button;
    }
    static AssetRef<Sprite> shown(const NoAdsButton& button) {
        return button.gameObject().getComponent<engine::ui::Image>()->sprite;
    }
    static int storedNoAds() { return engine::Engine::prefs().getInt("noads"); }
};

TEST_F(NoAdsButtonTest, TurnsTheAdsOffForGoodAndShowsIt) {
    Admob::Init();
    NoAdsButton& noAds = button();
    EXPECT_EQ(shown(noAds), noAds.onSprite);
    noAds.ActiveNoAds();
    EXPECT_EQ(storedNoAds(), 1);
    EXPECT_TRUE(Admob::instance->noAdsIsActive());
    EXPECT_EQ(shown(noAds), noAds.offSprite);
}

TEST_F(NoAdsButtonTest, ShowsAdsAlreadyOffWhenItStarts) {
    engine::Engine::prefs().setInt("noads", 1);
    Admob::Init();
    EXPECT_EQ(shown(button()), button().offSprite);
}

TEST_F(NoAdsButtonTest, WithoutTheAdWrapperItSaysSoAndStoresNothing) {
    // Admob::Init() is not called here, so the press has no wrapper to go through.
    NoAdsButton& noAds = button();
    noAds.ActiveNoAds();
    // Asks for the key itself, since a stored 0 would also be a change.
    EXPECT_FALSE(engine::Engine::prefs().hasKey("noads"));
    EXPECT_EQ(shown(noAds), noAds.onSprite);
}

} // namespace
