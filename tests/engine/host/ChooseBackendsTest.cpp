// The backends a run gets: the null set answers only with what it was given, the desktop
// mixes unheard runs in step.
#include "engine/host/ChooseBackends.h"

#include "e2e/DataDir.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

TEST(ChooseBackends, TheNullSetHasOnlyWhatItWasGiven) {
    {
        // The inner block ends the set's life before the checks below it, which need the set's
        // services to be gone.
        const Backends null =
            chooseBackends({.set = BackendOptions::Set::Null,
                            .dataFolder = "/given",
                            .services = {.maker = {"http://127.0.0.1:7"},
                                         .installedPackages = {{"com.pellora.zoo"}}}});
        InputEvent event;
        EXPECT_FALSE(null.events->poll(event));
        EXPECT_EQ(null.system->kind(), PlatformKind::Desktop);
        EXPECT_EQ(null.system->language(), SystemLanguage::Unknown);
        EXPECT_EQ(null.data->path(), "/given");
        EXPECT_FALSE(null.audio->playsOnDevice());
        EXPECT_FALSE(null.vibrator->hasVibrator());
        EXPECT_EQ(null.packages->list(), std::vector<std::string>{"com.pellora.zoo"});
        // The services game code calls run for as long as the set lives.
        EXPECT_EQ(&service<UrlOpener>(), &*null.urls);
        EXPECT_EQ(service<UrlOpener>().open("https://example.org/"), UrlOpener::Outcome::Recorded);
        EXPECT_FALSE(null.probe->internetNetworkAvailable());
        EXPECT_EQ(null.remoteConfig->lastFetchStatus(), FetchStatus::NoFetchYet);
        EXPECT_EQ(&service<Analytics>(), &*null.analytics);
        EXPECT_EQ(service<MakerSettings>().webServer, "http://127.0.0.1:7");
    }
    // service() gives a reference and cannot say that nothing is there, so absence is asked
    // through find, whose pointer may be null.
    EXPECT_EQ(Service<UrlOpener>::find(), nullptr);
    EXPECT_TRUE(chooseBackends({.set = BackendOptions::Set::Null}).data->path().empty());
}

TEST(ChooseBackends, TheDesktopMixesInStepOnlyWhenNobodyListens) {
    // The desktop's analytics keep their file in the data folder.
    const e2e::DataDir data;
    const std::string folder = data.path().string();
    // Each set here is a temporary that ends with its statement, so its services are gone before
    // the next set is made. Leaving out .set picks the platform's set.
    EXPECT_FALSE(chooseBackends({.unheard = true, .dataFolder = folder}).audio->playsOnDevice());
    EXPECT_TRUE(chooseBackends({.unheard = false, .dataFolder = folder}).audio->playsOnDevice());
    EXPECT_EQ(chooseBackends({.dataFolder = folder}).system->kind(), PlatformKind::Desktop);
}

TEST(ChooseBackends, TheStoresPagesAreWhereTheSetWasTold) {
    for (const auto set : {BackendOptions::Set::Null, BackendOptions::Set::Platform}) {
        // Declared before the set and so destroyed after it, which keeps the folder in place for
        // as long as the set may use it.
        const e2e::DataDir data;
        // The variable is not read again but has to stay: the store settings looked up below live
        // only as long as this set.
        const Backends backends = chooseBackends({.set = set,
                                                  .dataFolder = data.path().string(),
                                                  .services = {.store = {"https://store.test"}}});
        EXPECT_EQ(service<StoreSettings>().base, "https://store.test");
    }
    // Both rounds have ended, and their settings with them.
    EXPECT_EQ(Service<StoreSettings>::find(), nullptr);
}

} // namespace
