// The cross-promotion panel's loading of a downloaded icon. BM_PanelLoadingWorstFrame runs the
// panel over the null services (the download answered at once) and reports, as its time, the
// longest frame of the loading: the frame with the most work. Beside it, the work that the
// workers take off the frames: the picture made a sprite, the cache file written through its
// temporary name, and read back on a later launch; done on the frame thread, the first two
// would be one frame's cost. Icons of 256 pixels (what the maker's server sends) and 2048 (the
// largest picture a request accepts).
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/null/NullConnectivityProbe.h"
#include "engine/platform/null/NullDataFolder.h"
#include "engine/platform/null/NullRemoteConfig.h"
#include "engine/platform/null/NullWebRequests.h"
#include "engine/platform/ServicesConfig.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Frame.h"
#include "engine/ui/Image.h"
#include "game/monetisation/IconCache.h"
#include "game/monetisation/IconSprite.h"
#include "game/monetisation/PelloraAds.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

using engine::platform::Picture;

namespace {

// A bright picture with soft shapes and some grain, so that it compresses as art does.
Picture icon(int side) {
    Picture picture{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4)};
    std::uint32_t grain = 12345;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int dx = x - side / 2;
            const int dy = y - side / 2;
            const bool inside = dx * dx + dy * dy < side * side / 5;
            std::uint8_t* p = &picture.rgba[(std::size_t(y) * side + x) * 4];
            p[0] = std::uint8_t(inside ? 250 : 120 + (x * 100) / side);
            p[1] = std::uint8_t(inside ? 200 : 180 + (grain >> 29));
            p[2] = std::uint8_t(inside ? 60 : 240 - (y * 80) / side);
            p[3] = std::uint8_t(inside || (x > side / 10 && x < side - side / 10) ? 255 : 0);
        }
    }
    return picture;
}

std::filesystem::path scratch(int side) {
    return std::filesystem::temp_directory_path() /
           ("orv-bench-icon-" + std::to_string(getpid()) + "-" + std::to_string(side) + ".png");
}

// The null services a panel loads one downloaded icon over, into a folder of its own.
struct PanelServices {
    explicit PanelServices(int side) {
        std::filesystem::create_directories(folder);
        auto remote = std::make_unique<engine::platform::NullRemoteConfig>();
        remote->setRemote(std::map<std::string, std::string>{{"ads_zq_apps", "m.capsules"}});
        remoteConfig = engine::Installed<engine::platform::RemoteConfig>(std::move(remote));
        auto answering = std::make_unique<engine::platform::NullConnectivityProbe>();
        answering->setAvailable(true);
        probe = engine::Installed<engine::platform::ConnectivityProbe>(std::move(answering));
        auto requests = std::make_unique<engine::platform::NullWebRequests>();
        requests->answer("http://maker.test/assets/api/com.pellora.capsules.png",
                         {.ok = true, .status = 200, .picture = icon(side)});
        web = engine::Installed<engine::platform::WebRequests>(std::move(requests));
    }
    ~PanelServices() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orv-bench-panel-" + std::to_string(getpid()));
    engine::Installed<engine::platform::DataFolder> data{
        std::make_unique<engine::platform::NullDataFolder>(folder)};
    engine::Installed<engine::platform::MakerSettings> maker{
        std::make_unique<engine::platform::MakerSettings>(
            engine::platform::MakerSettings{"http://maker.test"})};
    engine::Installed<engine::platform::RemoteConfig> remoteConfig;
    engine::Installed<engine::platform::ConnectivityProbe> probe;
    engine::Installed<engine::platform::WebRequests> web;
};

game::PelloraAds& panel(engine::World& world) {
    const engine::World::LifecycleBatch batch(world);
    engine::GameObject& root = world.createObject("MoreApps");
    engine::GameObject& button = world.createObject("Button");
    button.transform().setParent(&root.transform());
    engine::GameObject& image = world.createObject("Icon");
    image.transform().setParent(&button.transform());
    auto& ads = root.addComponent<game::PelloraAds>();
    ads.buttonMoreApps = &button;
    ads.imageAppPanel = &image.addComponent<engine::ui::Image>();
    return ads;
}

void BM_PanelLoadingWorstFrame(benchmark::State& state) {
    engine::Engine engine(bench::quietEngine());
    const PanelServices services(int(state.range(0)));
    engine::GameObject& camera = engine::Engine::world().createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
    for (auto _ : state) {
        std::filesystem::remove(services.folder / "com.pellora.capsules.png");
        game::PelloraAds& ads = panel(engine::Engine::world());
        double worst = 0;
        // However busy the machine, the workers have 30 s to make and write the icon.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline &&
               !ads.isSequenceRunning("switchAdsTimer")) {
            const auto begin = std::chrono::steady_clock::now();
            engine::runFrame(engine, bench::kFrame);
            worst = std::max(
                worst,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (ads.spritesIcons.size() != 1) {
            state.SkipWithError("the panel did not load its icon");
            break;
        }
        state.SetIterationTime(worst);
        engine::Engine::world().destroyImmediate(ads.gameObject());
    }
}
BENCHMARK(BM_PanelLoadingWorstFrame)
    ->Arg(256)
    ->Arg(2048)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_IconSpriteOnAWorker(benchmark::State& state) {
    const engine::Engine engine(bench::quietEngine());
    const Picture picture = icon(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::iconSprite(picture));
    }
}
BENCHMARK(BM_IconSpriteOnAWorker)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_IconCacheFileReadOnAWorker(benchmark::State& state) {
    const std::filesystem::path file = scratch(int(state.range(0)));
    if (!game::IconCache::write(file, icon(int(state.range(0))))) {
        state.SkipWithError("the icon file could not be written");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::IconCache::read(file));
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_IconCacheFileReadOnAWorker)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

void BM_IconCacheFileWriteOnAWorker(benchmark::State& state) {
    const std::filesystem::path file = scratch(int(state.range(0)));
    const Picture picture = icon(int(state.range(0)));
    for (auto _ : state) {
        if (!game::IconCache::write(file, picture)) {
            state.SkipWithError("the icon file could not be written");
            break;
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_IconCacheFileWriteOnAWorker)->Arg(256)->Arg(2048)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
