// The sound's per-frame cost: a frame mixing 0 to 32 looping voices in step, against the same
// frame without sound to mix, with the heap allocations a steady frame makes; and decoding a
// clip from WAV against decoding it from Ogg Vorbis.
#include "BenchSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sndfile.h>
#include <unistd.h>
#include <vector>

using namespace engine;
using bench::kFrame;

namespace {

// A folder with a one-second 440 Hz tone as tone.wav and tone-ogg.ogg, for the run's length.
struct ToneFolder {
    ToneFolder() {
        std::filesystem::create_directories(path);
        std::vector<float> samples(44100);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = float(0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / 44100));
        }
        for (const auto& [name, format] :
             {std::pair{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
              std::pair{"tone-ogg.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS}}) {
            SF_INFO info{};
            info.samplerate = 44100;
            info.channels = 1;
            info.format = format;
            SNDFILE* file = sf_open((path / name).c_str(), SFM_WRITE, &info);
            sf_writef_float(file, samples.data(), sf_count_t(samples.size()));
            sf_close(file);
        }
    }
    ~ToneFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orv-audio-bench-" + std::to_string(::getpid()));
};

const std::filesystem::path& toneFolder() {
    static const ToneFolder folder;
    return folder.path;
}

Engine::Options toneEngine() {
    Engine::Options options;
    options.resourceRoot = toneFolder();
    return bench::quietEngine(options);
}

// A whole frame whose only work is mixing state.range(0) looping voices.
void BM_FrameMixingVoices(benchmark::State& state) {
    Engine engine(toneEngine());
    const AssetRef<AudioClip> tone = Engine::resources().load<AudioClip>("tone");
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = Engine::world().createObject("speaker").addComponent<AudioSource>();
        source.clip = tone;
        source.loop = true;
        source.volume = 0.02f;
        source.play();
    }
    runFrame(engine, kFrame);
    runFrame(engine, kFrame);
    const long allocationsBefore = testing_support::allocations.load();
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    bench::allocationsPerIteration(state, allocationsBefore, "allocs_per_frame");
    state.counters["voices"] = Engine::audio().busyVoices();
}
BENCHMARK(BM_FrameMixingVoices)->Arg(0)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Decoding a one-second mono clip, the cache cleared each time.
void BM_DecodeClip(benchmark::State& state, const char* path) {
    Engine engine(toneEngine());
    for (auto _ : state) {
        Engine::resources().clearCache();
        benchmark::DoNotOptimize(Engine::resources().load<AudioClip>(path));
    }
}
BENCHMARK_CAPTURE(BM_DecodeClip, Wav, "tone")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeClip, OggVorbis, "tone-ogg")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
