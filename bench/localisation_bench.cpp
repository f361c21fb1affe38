// Localisation's costs on the app's own files: a text lookup by id and a string lookup by
// group and position against a bare hash-map lookup of the same keys, the start-up work of
// reading the text file and both tables with every voice clip, and a language change that
// rewrites 200 texts on screen, measured as the whole frame it costs.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localisation/MultilanguageManager.h"
#include "game/localisation/MultilanguageSounds.h"
#include "game/localisation/MultilanguageStrings.h"
#include "game/localisation/MultilanguageText.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;
using game::MultilanguageManager;

namespace {

Engine::Options appResources() {
    Engine::Options options;
    options.resourceRoot = ORV_BENCH_RESOURCES;
    return quietEngine(options);
}

// The manager as the first scene sets it up, with both tables.
MultilanguageManager& setUp() {
    MultilanguageManager::Init();
    return *MultilanguageManager::instance;
}

std::vector<std::string> textIds(const MultilanguageManager& manager) {
    std::vector<std::string> ids;
    for (const auto& [id, text] : manager.data[0]) {
        ids.push_back(id);
    }
    return ids;
}

void BM_ManagerGetText(benchmark::State& state) {
    Engine engine(appResources());
    MultilanguageManager& manager = setUp();
    const std::vector<std::string> ids = textIds(manager);
    for (auto _ : state) {
        for (const std::string& id : ids) {
            std::optional<std::string_view> text = manager.getText(id);
            benchmark::DoNotOptimize(text);
        }
    }
    bench::timePerItem(state, double(ids.size()), "ns_per_lookup");
}
BENCHMARK(BM_ManagerGetText);

// The same ids, of the type the text components pass, in a copy of the manager's own table:
// the floor a lookup by id is compared with.
void BM_BareHashMapText(benchmark::State& state) {
    Engine engine(appResources());
    MultilanguageManager& manager = setUp();
    const std::vector<std::string> ids = textIds(manager);
    const MultilanguageManager::TextTable bare(manager.data[0]);
    for (auto _ : state) {
        for (const std::string& id : ids) {
            const auto found = bare.find(id);
            std::string_view text = found->second;
            benchmark::DoNotOptimize(text);
        }
    }
    bench::timePerItem(state, double(ids.size()), "ns_per_lookup");
}
BENCHMARK(BM_BareHashMapText);

// A group as the parental gate names it, by a view of a constant.
struct Key {
    std::string_view group;
    int index;
};

std::vector<Key> stringKeys() {
    std::vector<Key> keys;
    for (int i = 0; i < 9; ++i) {
        keys.push_back({"numbers", i});
    }
    for (int i = 0; i < 3; ++i) {
        keys.push_back({"instructions", i});
    }
    return keys;
}

void BM_StringsGetText(benchmark::State& state) {
    Engine engine(appResources());
    setUp();
    game::MultilanguageStrings& strings = *game::MultilanguageStrings::instance;
    const std::vector<Key> keys = stringKeys();
    for (auto _ : state) {
        for (const Key& key : keys) {
            std::optional<std::string_view> text = strings.getText(key.group, key.index);
            benchmark::DoNotOptimize(text);
        }
    }
    bench::timePerItem(state, double(keys.size()), "ns_per_lookup");
}
BENCHMARK(BM_StringsGetText);

// Finds a group by a view without making a string of it.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// The groups of the current language in a std::unordered_map found by the same views, then the
// position.
void BM_BareHashMapStrings(benchmark::State& state) {
    Engine engine(appResources());
    setUp();
    const game::MultilanguageStrings& strings = *game::MultilanguageStrings::instance;
    std::unordered_map<std::string, std::vector<std::string>, ViewHash, std::equal_to<>> bare;
    for (const game::GroupStringsJsonArray& group : strings.json.laguages[0].stringsGroups) {
        bare.emplace(group.nameID, group.strings);
    }
    const std::vector<Key> keys = stringKeys();
    for (auto _ : state) {
        for (const Key& key : keys) {
            std::string_view text = bare.find(key.group)->second[std::size_t(key.index)];
            benchmark::DoNotOptimize(text);
        }
    }
    bench::timePerItem(state, double(keys.size()), "ns_per_lookup");
}
BENCHMARK(BM_BareHashMapStrings);

// Reading the XML text file, the string table and the sound table with every voice clip
// decoded, as the first scene does once.
void BM_StartUpTables(benchmark::State& state) {
    Engine engine(appResources());
    for (auto _ : state) {
        MultilanguageManager& manager = setUp();
        benchmark::DoNotOptimize(game::MultilanguageSounds::instance.get());
        state.PauseTiming();
        Engine::world().destroyImmediate(manager.gameObject());
        Engine::resources().clearCache();
        state.ResumeTiming();
    }
    setUp();
    state.counters["clips"] = double(game::MultilanguageSounds::instance->sounds.size());
}
BENCHMARK(BM_StartUpTables)->Unit(benchmark::kMillisecond);

constexpr int kTexts = 200;

// 200 canvas texts showing the app's texts, each registered with the manager.
void makeTexts(const std::vector<std::string>& ids) {
    GameObject& canvas = Engine::world().createObject("Canvas");
    canvas.addComponent<ui::Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        GameObject& o = Engine::world().createObject("Text");
        o.transform().setParent(&canvas.transform());
        o.addComponent<ui::Text>().fontSize = 24;
        ui::RectTransform& rect = *o.getComponent<ui::RectTransform>();
        rect.sizeDelta = {300, 40};
        rect.anchoredPosition = {float(i % 4) * 310 - 465, float(i / 4) * 14 - 350};
        o.addComponent<game::MultilanguageText>().nameID = ids[std::size_t(i) % ids.size()];
    }
}

// Whole frames, drawing included, of 200 texts on screen; with `change`, each after a change of
// language, so that every text is rasterised again.
void languageFrames(benchmark::State& state, bool change) {
    Engine engine(appResources());
    if (!Engine::renderer().open({true, 1280, 720, false})) {
        state.SkipWithError("no headless display");
        return;
    }
    MultilanguageManager& manager = setUp();
    makeTexts(textIds(manager));
    runFrame(engine, kFrame);
    runFrame(engine, kFrame);
    for (auto _ : state) {
        if (change) {
            manager.changeLanguage(1 - manager.language());
        }
        runFrame(engine, kFrame);
    }
    state.counters["texts"] = double(manager.multilanguageTexts.size());
}

void BM_LanguageChangeFrame(benchmark::State& state) {
    languageFrames(state, true);
}
BENCHMARK(BM_LanguageChangeFrame)->Unit(benchmark::kMillisecond);

// The same screen without a change: what the change adds to a frame.
void BM_SteadyFrame(benchmark::State& state) {
    languageFrames(state, false);
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond);

// changeLanguage alone: the 200 lookups and text assignments, before anything is drawn.
void BM_LanguageChangeCall(benchmark::State& state) {
    Engine engine(appResources());
    MultilanguageManager& manager = setUp();
    makeTexts(textIds(manager));
    runFrame(engine, kFrame);
    for (auto _ : state) {
        manager.changeLanguage(1 - manager.language());
    }
    bench::timePerItem(state, kTexts, "ns_per_text");
}
BENCHMARK(BM_LanguageChangeCall)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
