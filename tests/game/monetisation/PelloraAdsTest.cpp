// The cross-promotion panel over the null platform services: what it offers for a remote
// value, where its icons come from, when it stays hidden, its rotation, its tap and its corners.
#include "game/monetisation/PelloraAds.h"

#include "engine/core/Transform.h"
#include "engine/platform/null/ListedPackages.h"
#include "engine/platform/null/NullAnalytics.h"
#include "engine/platform/null/NullConnectivityProbe.h"
#include "engine/platform/null/NullDataFolder.h"
#include "engine/platform/null/NullRemoteConfig.h"
#include "engine/platform/null/NullWebRequests.h"
#include "engine/platform/null/RecordingUrlOpener.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/monetisation/IconCache.h"
#include "game/monetisation/PanelEntry.h"
#include "support/EngineTest.h"
#include "support/ScratchFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <thread>

using namespace engine;
using engine::platform::Picture;
using engine::platform::WebResult;
using game::PelloraAds;
using Position = game::PANEL_POSITION;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMaker = "http://127.0.0.1:9";
constexpr const char* kStore = "https://store.test";

// The address under which a test registers an answer; it has to equal the one the panel requests,
// or the answer is not found.
std::string iconAddress(const std::string& package) {
    return std::string(kMaker) + "/assets/api/" + package + ".png";
}

// Four equal RGBA pixels, 2 by 2, so 16 bytes. Pictures differ in their red byte alone, which is
// enough to tell which one ended up in the cache.
Picture picture(std::uint8_t red) {
    return {2, 2,
            std::vector<std::uint8_t>{red, 10, 20, 255, red, 10, 20, 255, red, 10, 20, 255, red, 10,
                                      20, 255}};
}

// A null backend installed as the running service, kept at hand to set and read.
template <class Interface, class Backend> struct Running {
    // The raw pointer comes first because members are initialised in declaration order and the
    // next one wraps it. Ownership passes to the unique_ptr there, so the pointer is good for as
    // long as the service stays installed.
    Backend* backend = new Backend();
    Installed<Interface> installed{std::unique_ptr<Interface>(backend)};
    Backend* operator->() const { return backend; }
};

class PelloraAdsTest : public testing_support::EngineTest {
protected:
    // The services are members and so are installed before this body runs, ahead of any panel. The
    // camera carries the MainCamera tag because corner placement works from the main camera, and
    // it stands back at z -10 to look at the plane z 0.
    PelloraAdsTest() : m_folder(testing_support::scratchFolder("promo")) {
        fs::create_directories(m_folder);
        m_probe->setAvailable(true);
        GameObject& camera = object("Main Camera");
        camera.setTag("MainCamera");
        camera.transform().setPosition({0, 0, -10});
        camera.addComponent<Camera>();
        for (std::size_t i = 0; i < m_builtIn.size(); ++i) {
            // The index serves as the red byte, which gives each built-in icon a picture of its
            // own.
            m_builtIn[i] = spriteOf(picture(std::uint8_t(i)));
        }
    }
    // Removes the icons a test cached, so that no later test finds them.
    ~PelloraAdsTest() override { fs::remove_all(m_folder); }

    // Turns bytes into colour channels from 0 to 1, four bytes a pixel; a byte of 51 becomes 0.2.
    // The length of the data must be a multiple of four.
    static AssetRef<Sprite> spriteOf(const Picture& p) {
        std::vector<Color> colours;
        for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
            colours.push_back(Color{p.rgba[i] / 255.0f, p.rgba[i + 1] / 255.0f,
                                    p.rgba[i + 2] / 255.0f, p.rgba[i + 3] / 255.0f});
        }
        return Sprite::create(Texture::fromPixels(p.width, p.height, colours));
    }

    // Sets what a fetch will bring, so it has to come before panel(). A test that leaves it out
    // gets a fetch that fails, as the FetchFailed case does.
    void remote(std::string value) {
        m_remote->setRemote(std::map<std::string, std::string>{{"ads_zq_apps", std::move(value)}});
    }

    // A panel as a scene sets one up: the component on a root, the tappable panel below it
    // with the icon and the two frames.
    PelloraAds& panel(Transform* parent = nullptr) {
        // The component must not start until its button, images and icons are assigned. The batch
        // delays that to the return of this function, so whatever a test wants the panel to see at
        // its start has to be set before the call.
        World::LifecycleBatch batch(world());
        GameObject& root = object("MoreApps");
        root.transform().setParent(parent);
        GameObject& button = object("Button");
        button.transform().setParent(&root.transform());
        auto part = [&](const char* name) -> ui::Image& {
            GameObject& o = object(name);
            o.transform().setParent(&button.transform());
            return o.addComponent<ui::Image>();
        };
        auto& ads = root.addComponent<PelloraAds>();
        ads.buttonMoreApps = &button;
        ads.imageAppPanel = &part("Icon");
        ads.spriteRenderTopFrame = &part("TopFrame");
        ads.spriteRenderBottomFrame = &part("BottomFrame");
        ads.spritesAppIcons = m_builtIn;
        return ads;
    }

    // Frames until the panel has finished loading (its rotation has begun) or plainly will not;
    // the probe and the icon files are answered on workers, so each frame gives them a moment.
    void load(PelloraAds& ads) {
        // Stops at the first frame in which the rotation is seen running and adds none after it,
        // which is why the tests can count their 480 frames from here. The bound of 2000 frames
        // ends the wait if loading hangs.
        for (int i = 0; i < 2000 && !ads.isSequenceRunning("switchAdsTimer"); ++i) {
            frames(1);
            // Once the loading sequence is over and no rotation has begun, one more frame is
            // granted before giving up. The check starts at the seventh frame, so that a loader
            // that has not begun yet is not taken for a finished one.
            if (!ads.isSequenceRunning("loadMoreAppsFirebase") && i > 5 &&
                !ads.isSequenceRunning("switchAdsTimer")) {
                frames(1);
                if (!ads.isSequenceRunning("switchAdsTimer")) {
                    return;
                }
            }
            // Frames are simulated and can run faster than the workers; the sleep lets real time
            // pass between them.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static bool shown(const PelloraAds& ads) { return ads.buttonMoreApps->activeSelf(); }
    // The list of ids has a fixed length with empty strings in its unused slots, so those are left
    // out and the order is kept.
    static std::vector<std::string> offered(const PelloraAds& ads) {
        std::vector<std::string> ids;
        for (const std::string& id : ads.stringAppPackages) {
            if (!id.empty()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // Counts from the start of the test and is not reset between panels, which lets a test show
    // that a second panel asked for nothing new.
    int iconRequests() const { return int(m_web->sent().size()); }

    // Declared ahead of the services because the data folder below is built from this path.
    fs::path m_folder;
    std::array<AssetRef<Sprite>, PelloraAds::kBuiltInApps> m_builtIn;
    Running<platform::RemoteConfig, platform::NullRemoteConfig> m_remote;
    Running<platform::ConnectivityProbe, platform::NullConnectivityProbe> m_probe;
    Running<platform::WebRequests, platform::NullWebRequests> m_web;
    Installed<platform::InstalledPackages> m_packages{std::make_unique<platform::ListedPackages>()};
    Running<platform::UrlOpener, platform::RecordingUrlOpener> m_urls;
    Running<platform::Analytics, platform::NullAnalytics> m_analytics;
    Installed<platform::DataFolder> m_data{std::make_unique<platform::NullDataFolder>(m_folder)};
    Installed<platform::MakerSettings> m_maker{
        std::make_unique<platform::MakerSettings>(platform::MakerSettings{kMaker})};
    Installed<platform::StoreSettings> m_store{
        std::make_unique<platform::StoreSettings>(platform::StoreSettings{kStore})};
};

// In a value, entries are separated by bars. "n." takes an app by its index, so n.0 is
// com.pellora.zoo, and "m." takes it by name, so m.capsules is com.pellora.capsules.
struct OfferCase {
    const char* name;
    std::string value;
    std::vector<std::string> installed;
    std::vector<std::string> offered;
};

class PelloraAdsOffers : public PelloraAdsTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(PelloraAdsOffers, OffersTheListedAppsThatAreNotInstalled) {
    remote(GetParam().value);
    // The fixture's empty list is taken out first. Assigning alone would build the new
    // installation while the old one was still in place.
    m_packages.reset();
    m_packages = Installed<platform::InstalledPackages>(
        std::make_unique<platform::ListedPackages>(GetParam().installed));
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_EQ(offered(ads), GetParam().offered);
    EXPECT_EQ(ads.spritesIcons.size(), GetParam().offered.size());
    EXPECT_EQ(shown(ads), !GetParam().offered.empty());
}

// An entry of neither form ends the list: in "n.2|x.1|n.3" the last app is lost. A bad index or
// name merely loses its own entry. Index 18 is the last that works, so 19 is skipped. Names with
// slashes, dots or non-ASCII letters are refused because a name becomes part of a file name and an
// address.
INSTANTIATE_TEST_SUITE_P(
    Values, PelloraAdsOffers,
    testing::Values(
        OfferCase{
            "TwoEntriesAndATrailingBar", "n.0|n.1|", {}, {"com.pellora.zoo", "com.pellora.trains"}},
        OfferCase{"SecondEntryOfAnotherForm", "n.2|x.1|n.3", {}, {"com.pellora.farm"}},
        OfferCase{"OwnIdDoesNotEndTheList", "m.orvendale|n.3", {}, {"com.pellora.dinos"}},
        OfferCase{"InstalledAppsAreSkipped",
                  "n.0|n.1|n.2",
                  {"com.pellora.trains"},
                  {"com.pellora.zoo", "com.pellora.farm"}},
        OfferCase{"AllInstalled", "n.0|n.1", {"com.pellora.zoo", "com.pellora.trains"}, {}},
        OfferCase{"EntriesSixteenToEighteenOnlyRemotely",
                  "n.18|n.16",
                  {},
                  {"com.pellora.shapes", "com.pellora.fairies"}},
        OfferCase{"BadIndexesAreSkipped", "n.19|n.-1|n.x|n.4", {}, {"com.pellora.ocean"}},
        OfferCase{"HostileNamesAreSkipped",
                  "m../../x|m.a/b|m.|m.\xC3\xA9|n.5",
                  {},
                  {"com.pellora.space"}},
        OfferCase{"NothingListed", "", {}, {}}),
    [](const testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

// m.zoo names the app that is also index 0, so it must get built-in icon 0 although it was listed
// by name.
TEST_F(PelloraAdsTest, TheBuiltInIconsShowForBuiltInApps) {
    remote("n.4|m.zoo");
    PelloraAds& ads = panel();
    load(ads);
    ASSERT_EQ(ads.spritesIcons.size(), 2u);
    EXPECT_EQ(ads.spritesIcons[0], m_builtIn[4]);
    EXPECT_EQ(ads.spritesIcons[1], m_builtIn[0]);
    EXPECT_EQ(ads.imageAppPanel->sprite, m_builtIn[4]);
    EXPECT_EQ(iconRequests(), 0);
    EXPECT_TRUE(fs::is_empty(m_folder)) << "a built-in icon is never cached";
}

TEST_F(PelloraAdsTest, AnotherAppsIconIsDownloadedCachedAndNotAskedForAgain) {
    remote("m.capsules|n.1");
    m_web->answer(iconAddress("com.pellora.capsules"),
                  {.ok = true, .status = 200, .picture = picture(99)});
    PelloraAds& first = panel();
    load(first);
    EXPECT_EQ(offered(first),
              (std::vector<std::string>{"com.pellora.capsules", "com.pellora.trains"}));
    EXPECT_EQ(iconRequests(), 1);
    const fs::path cached = m_folder / "com.pellora.capsules.png";
    ASSERT_TRUE(fs::exists(cached));
    EXPECT_EQ(game::IconCache::read(cached)->rgba, picture(99).rgba);

    // Just one panel can be live, so the first has to be gone before a second can load. The cache
    // file is what remains of it.
    world().destroy(first.gameObject());
    frames(1);
    PelloraAds& second = panel();
    load(second);
    EXPECT_EQ(offered(second),
              (std::vector<std::string>{"com.pellora.capsules", "com.pellora.trains"}));
    EXPECT_EQ(second.spritesIcons.size(), 2u);
    EXPECT_EQ(iconRequests(), 1) << "the cache file answers the second launch";
}

// The id is dropped together with the icon. If it stayed, ids and icons would no longer line up
// and a tap could open the wrong store page.
TEST_F(PelloraAdsTest, AFailedDownloadOffersNothingForThatAppAndCachesNothing) {
    remote("m.capsules|m.robots");
    m_web->answer(iconAddress("com.pellora.capsules"), {.status = 404, .error = "status 404"});
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_EQ(offered(ads), std::vector<std::string>{"com.pellora.robots"});
    EXPECT_EQ(ads.spritesIcons.size(), 1u);
    EXPECT_EQ(iconRequests(), 1) << "a built-in app needs no download";
    EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(PelloraAdsTest, ABodyThatIsNotAPictureIsNoIcon) {
    remote("m.capsules");
    // The status is 200 but ok is not set and there is no picture, so the status alone must not
    // count as success.
    m_web->answer(iconAddress("com.pellora.capsules"),
                  {.status = 200, .body = "not a picture", .error = "not a picture"});
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_TRUE(ads.spritesIcons.empty());
    EXPECT_FALSE(shown(ads));
    EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(PelloraAdsTest, ACacheFileThatNoLongerDecodesIsFetchedAgain) {
    remote("m.capsules");
    // The temporary stream closes at the end of this statement, so the broken file is complete on
    // disk before the panel looks for it.
    std::ofstream(m_folder / "com.pellora.capsules.png") << "half a png";
    m_web->answer(iconAddress("com.pellora.capsules"),
                  {.ok = true, .status = 200, .picture = picture(7)});
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_EQ(ads.spritesIcons.size(), 1u);
    EXPECT_EQ(iconRequests(), 1);
    // The fresh download has to replace the broken file; otherwise each launch would fetch the
    // icon again.
    EXPECT_EQ(game::IconCache::read(m_folder / "com.pellora.capsules.png")->rgba, picture(7).rgba);
}

TEST_F(PelloraAdsTest, ALongListOffersAtMostTheLimit) {
    std::string value = "n.0";
    for (int i = 1; i < 10000; ++i) {
        // Cycles through the valid indexes 0 to 18, so entry 19 is n.0 again. No entry is skipped
        // as invalid, and the limit alone decides how many are offered.
        value += "|n." + std::to_string(i % 19);
    }
    remote(value);
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_EQ(ads.spritesIcons.size(), std::size_t(PelloraAds::kMaxOfferedApps));
    EXPECT_EQ(ads.stringAppPackages.size(), game::kMaxPanelEntries);
    // The first slot past the limit is empty, so the ids stop where the icons do, though the list
    // keeps its full length.
    EXPECT_EQ(ads.stringAppPackages[std::size_t(PelloraAds::kMaxOfferedApps)], "");
}

TEST_F(PelloraAdsTest, AMegabyteValueIsSkippedWithoutHarm) {
    // The name is 1,048,576 plain letters. Its form is valid, so it is the length that has to get
    // it refused, before any icon is requested.
    remote("m." + std::string(1 << 20, 'z'));
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_FALSE(shown(ads));
    EXPECT_EQ(iconRequests(), 0);
}

// fetches is the number of remote fetches expected. With noads at 1 the panel gives up before
// fetching; a missing network does not spare the fetch, so that case expects one.
struct HiddenCase {
    const char* name;
    int noAds;
    bool fetched;
    bool network;
    int fetches;
};

class PelloraAdsHidden : public PelloraAdsTest, public testing::WithParamInterface<HiddenCase> {};

TEST_P(PelloraAdsHidden, StaysHiddenWithoutAdsFetchOrNetwork) {
    Engine::prefs().setInt("noads", GetParam().noAds);
    if (GetParam().fetched) {
        remote("n.0|n.1");
    }
    m_probe->setAvailable(GetParam().network);
    PelloraAds& ads = panel();
    load(ads);
    // Extra frames, in case a late answer from a worker would still bring the panel up.
    frames(10);
    EXPECT_FALSE(shown(ads));
    EXPECT_TRUE(ads.spritesIcons.empty());
    EXPECT_EQ(m_remote->fetches(), GetParam().fetches);
}

INSTANTIATE_TEST_SUITE_P(Values, PelloraAdsHidden,
                         testing::Values(HiddenCase{"NoAds", 1, true, true, 0},
                                         HiddenCase{"FetchFailed", 0, false, true, 1},
                                         HiddenCase{"NoNetwork", 0, true, false, 1}),
                         [](const testing::TestParamInfo<HiddenCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PelloraAdsTest, OnlyANoAdsOfExactlyOneHidesThePanel) {
    Engine::prefs().setInt("noads", 2);
    remote("n.0");
    PelloraAds& ads = panel();
    load(ads);
    EXPECT_TRUE(ads.isActiveNoAds == false);
    EXPECT_TRUE(shown(ads));
}

TEST_F(PelloraAdsTest, TheDefaultsAreSetBeforeTheFetch) {
    remote("n.0");
    // No frame runs after this, so the defaults have to be in place by the time panel() returns.
    panel();
    EXPECT_EQ(m_remote->defaults(),
              (std::map<std::string, std::string>{
                  {"ads_zq_apps", std::string(PelloraAds::DEFAULT_FIREBASE_ADS_PANEL)}}));
}

TEST_F(PelloraAdsTest, ThreeIconsRotateInOrderEveryEightSeconds) {
    remote("n.0|n.1|n.2");
    PelloraAds& ads = panel();
    load(ads);
    std::vector<int> seen{ads.appIndex};
    for (int change = 0; change < 4; ++change) {
        // At 60 frames a second, 8 seconds are 480 frames: after 479 the icon must still be the
        // old one, and the next frame changes it. After index 2 the rotation wraps to 0.
        frames(479);
        EXPECT_EQ(ads.appIndex, seen.back()) << "too early, change " << change;
        frames(1);
        seen.push_back(ads.appIndex);
        EXPECT_EQ(ads.imageAppPanel->sprite, ads.spritesIcons[std::size_t(ads.appIndex)]);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(PelloraAdsTest, TappingOpensTheStorePageLogsAndWaitsEightSecondsAgain) {
    remote("n.0|n.1|m.capsules");
    m_web->answer(iconAddress("com.pellora.capsules"),
                  {.ok = true, .status = 200, .picture = picture(1)});
    PelloraAds& ads = panel();
    load(ads);
    frames(480 * 2);
    ASSERT_EQ(ads.appIndex, 2);
    // The tap falls 200 frames into the third icon's turn. If it did not restart the wait, the
    // icon would change 280 frames later, well within the 479 checked below.
    frames(200);
    ads.openMoreApps();
    const auto opened = m_urls->takeOpened();
    ASSERT_EQ(opened.size(), 1u);
    // The equals signs and the ampersand inside the referrer are percent-encoded, so the store
    // reads the campaign data as one parameter and not as several.
    EXPECT_EQ(opened[0].url, "https://store.test/store/apps/details?id=com.pellora.capsules"
                             "&referrer=utm_source%3Dorvendale%26utm_campaign%3Dmoreapps");
    const auto events = m_analytics->loggedSince(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, platform::AnalyticsEvent::Kind::Custom);
    EXPECT_EQ(events[0].name, "pelloraAds");
    // The logged value is the package id without its com.pellora. prefix.
    EXPECT_EQ(events[0].parameters,
              (std::map<std::string, platform::AnalyticsValue>{{"moreApps", "capsules"}}));
    frames(479);
    EXPECT_EQ(ads.appIndex, 2) << "the icon stays 8 s after the tap";
    frames(1);
    EXPECT_EQ(ads.appIndex, 0);
}

TEST_F(PelloraAdsTest, AHeldIconStaysAndResumingWaitsAFreshEightSeconds) {
    remote("n.0|n.1|n.2");
    PelloraAds& ads = panel();
    load(ads);
    // One change at frame 480, then 100 frames into the second icon's turn. Resuming must wait a
    // full 480 frames, not the 380 that were left when it was held.
    frames(480 + 100);
    ASSERT_EQ(ads.appIndex, 1);
    ads.holdRotation();
    frames(480 * 3);
    EXPECT_EQ(ads.appIndex, 1) << "held while the gate asks";
    ads.resumeRotation();
    frames(479);
    EXPECT_EQ(ads.appIndex, 1);
    frames(1);
    EXPECT_EQ(ads.appIndex, 2);
}

// resumeRotation() may be called on a panel that never loaded, and must not start a timer that has
// no icons to go through.
TEST_F(PelloraAdsTest, AHiddenPanelHasNoRotationToResume) {
    m_probe->setAvailable(false);
    PelloraAds& ads = panel();
    load(ads);
    ads.resumeRotation();
    EXPECT_FALSE(ads.isSequenceRunning("switchAdsTimer"));
}

TEST_F(PelloraAdsTest, TheMakersDocumentOpensFromItsWebServer) {
    panel().openFirebaseAdmob();
    const auto opened = m_urls->takeOpened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, std::string(kMaker) + "/assets/ads-and-privacy.html");
}

// No value is set and no frame has run, so there is no app to look up: the tap must neither open a
// page nor log an event.
TEST_F(PelloraAdsTest, TappingBeforeAnythingIsOfferedStopsTheRotationOnly) {
    PelloraAds& ads = panel();
    ads.openMoreApps();
    EXPECT_TRUE(m_urls->takeOpened().empty());
    EXPECT_TRUE(m_analytics->loggedSince(0).empty());
    EXPECT_FALSE(ads.isSequenceRunning("switchAdsTimer"));
}

// top and bottom say which of the two frames is active afterwards: the one on the panel's own
// screen edge, or neither for a position that is no corner.
struct CornerCase {
    Position position;
    Vec2 at; // from the camera's corners, 5 units up and 5 * 16 / 9 across
    bool top;
    bool bottom;
};

class PelloraAdsCorners : public PelloraAdsTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(PelloraAdsCorners, PlacesThePanelAtItsMarginsFromTheCorner) {
    PelloraAds& ads = panel();
    // A start away from the origin shows what is left alone: the unknown positions 4 and -1 keep x
    // 1 and y 2, while z goes from 3 to 0 in each case.
    ads.buttonMoreApps->transform().setPosition({1, 2, 3});
    ads.adjustMoreAppsButton(GetParam().position);
    const Vec3 at = ads.buttonMoreApps->transform().position();
    EXPECT_NEAR(at.x, GetParam().at.x, 1e-4);
    EXPECT_NEAR(at.y, GetParam().at.y, 1e-4);
    EXPECT_EQ(at.z, 0);
    EXPECT_EQ(ads.spriteRenderTopFrame->gameObject().activeSelf(), GetParam().top);
    EXPECT_EQ(ads.spriteRenderBottomFrame->gameObject().activeSelf(), GetParam().bottom);
}

constexpr float kHalfWidth = 5.0f * 1280 / 720;

INSTANTIATE_TEST_SUITE_P(
    Corners, PelloraAdsCorners,
    testing::Values(
        CornerCase{Position::BOTTOM_RIGHT, {kHalfWidth - 0.8f, -5 + 0.72f}, false, true},
        CornerCase{Position::TOP_RIGHT, {kHalfWidth - 0.8f, 5 - 0.72f}, true, false},
        CornerCase{Position::BOTTOM_LEFT, {-kHalfWidth + 0.8f, -5 + 0.72f}, false, true},
        CornerCase{Position::TOP_LEFT, {-kHalfWidth + 0.8f, 5 - 0.72f}, true, false},
        CornerCase{Position(4), {1, 2}, false, false},
        CornerCase{Position(-1), {1, 2}, false, false}));

// A panel with a RectTransform is placed in screen pixels, not world units. On a screen 1280
// pixels wide, a world x of about 8.09 becomes 640 + 8.09 * 72, about 1222.
TEST_F(PelloraAdsTest, APanelOnACanvasSitsAtTheScreenPointOfItsCorner) {
    PelloraAds& ads = panel();
    auto& rect = ads.buttonMoreApps->addComponent<ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {1, 1};
    ads.adjustMoreAppsButton(Position::TOP_RIGHT);
    const Vec3 screen = Camera::main()->worldToScreenPoint({kHalfWidth - 0.8f, 5 - 0.72f, 0});
    // The layout works out the transform again from the anchored position, so a place written to
    // the transform alone would be lost here.
    rect.applyLayout();
    EXPECT_NEAR(rect.anchoredPosition.x, screen.x, 1e-3) << "the place is kept by the layout";
    EXPECT_NEAR(ads.buttonMoreApps->transform().position().x, screen.x, 1e-3);
    EXPECT_NEAR(ads.buttonMoreApps->transform().position().y, screen.y, 1e-3);
}

TEST_F(PelloraAdsTest, ASecondPanelGoesAndTheFirstStaysLive) {
    remote("n.0");
    PelloraAds& first = panel();
    GameObject& duplicate = panel().gameObject();
    frames(1);
    EXPECT_EQ(PelloraAds::instance.get(), &first);
    EXPECT_EQ(world().find("MoreApps"), &first.gameObject());
    // A count of one shows that the duplicate gave way before it fetched anything.
    EXPECT_EQ(m_remote->fetches(), 1);
    (void)duplicate;
}

TEST_F(PelloraAdsTest, ACarriedPanelTakesTheNextScenesPlace) {
    remote("n.0");
    PelloraAds& carried = panel();
    // Added so that the checks below can see the carried panel stretched over its new parent:
    // anchors from 0 to 1 with no size delta fill it.
    carried.gameObject().addComponent<ui::RectTransform>();
    carried.forceToDontDestroyOnLoad();
    EXPECT_TRUE(world().survivesSceneChange(carried.gameObject()));
    EXPECT_TRUE(PelloraAds::isforceToDontDestroyOnLoad);

    GameObject& nextCanvas = object("NextCanvas");
    // This panel is a duplicate, but it stands where the next scene wants one. The carried panel
    // takes over its parent before the duplicate goes, and the flag is cleared so that the move
    // happens once.
    panel(&nextCanvas.transform());
    frames(1);
    EXPECT_EQ(carried.transform().parent(), &nextCanvas.transform());
    auto* rect = carried.gameObject().getComponent<ui::RectTransform>();
    EXPECT_EQ(rect->anchorMin, Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vec2(1, 1));
    EXPECT_EQ(rect->sizeDelta, Vec2(0, 0));
    EXPECT_EQ(carried.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(PelloraAds::isforceToDontDestroyOnLoad);
    EXPECT_EQ(nextCanvas.transform().childCount(), 1) << "the duplicate is gone";
}

// Destroying the live panel has to free the instance, or the next one would be removed as a
// duplicate. Two fetches show that the new panel loads for itself.
TEST_F(PelloraAdsTest, ThePanelOfTheNextSceneIsLiveOnceTheFirstIsGone) {
    remote("n.0");
    PelloraAds& first = panel();
    world().destroy(first.gameObject());
    frames(1);
    PelloraAds& next = panel();
    EXPECT_EQ(PelloraAds::instance.get(), &next);
    EXPECT_EQ(m_remote->fetches(), 2);
}

} // namespace
