// The intro video's costs at 1280 × 720, side by side: decoding a picture and turning it into
// RGBA (the worker's work), replacing a streaming texture's picture on the renderer (the frame
// thread's work), and the whole intro played headless by a VideoPlayer in lockstep, which
// reports the pictures decoded, shown and dropped.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/SdlDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "engine/video/TrackCodec.h"
#include "engine/video/VideoPlayer.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace {

// Opens the intro from the built resources and times its stages apart and together. introPictures
// gives a source of decoded pictures: one benchmark pulls from it continuously, another takes a
// single picture and uploads it over and over, and the last leaves decoding and uploading to a
// VideoPlayer driven by engine frames. A missing video, codec or display skips the benchmark with
// a message instead of ending the run.
constexpr const char* kIntro = "Game/video/intro";

Engine::Options builtResources() {
    Engine::Options options;
    options.resourceRoot = ORV_BENCH_RESOURCES;
    return quietEngine(options);
}

std::unique_ptr<video::PictureSource> introPictures(benchmark::State& state) {
    const Resources resources(ORV_BENCH_RESOURCES);
    auto bytes = resources.loadBytes(kIntro);
    // This message stands when the bytes are missing; the codec calls take the same string to give
    // their own reason.
    std::string whyNot = "the intro video was not built";
    const video::TrackCodec* codec = video::trackCodec(whyNot);
    std::unique_ptr<video::PictureSource> pictures =
        bytes && codec
            ? codec->openPictures(
                  std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)), whyNot)
            : nullptr;
    if (!pictures) {
        // The skip is already reported here, so a caller that gets null only has to return.
        state.SkipWithError(whyNot.c_str());
    }
    return pictures;
}

void BM_DecodePicture(benchmark::State& state) {
    std::unique_ptr<video::PictureSource> pictures = introPictures(state);
    if (!pictures) {
        return;
    }
    video::VideoFrame frame;
    std::string whyNot;
    for (auto _ : state) {
        // Rewinding is tried only when next() gives no picture, as at the end of the clip, and the
        // run stops only if that fails too. The iteration that rewinds does not ask for another
        // picture; the next one does.
        if (pictures->next(frame, whyNot) != video::TrackStep::Frame && !pictures->rewind(whyNot)) {
            state.SkipWithError(whyNot.c_str());
            return;
        }
        benchmark::DoNotOptimize(frame.rgba.data());
    }
    bench::timePerItem(state, 1, "seconds_per_picture");
}
BENCHMARK(BM_DecodePicture)->Unit(benchmark::kMillisecond);

void BM_UploadPicture(benchmark::State& state) {
    Engine engine(builtResources());
    Renderer& renderer = Engine::renderer();
    std::unique_ptr<video::PictureSource> pictures = introPictures(state);
    // With no pictures the renderer is not opened, and the benchmark library keeps the first error
    // reported, the one from introPictures.
    if (!pictures || !renderer.open({true, 1280, 720, false})) {
        state.SkipWithError("no headless renderer, or no intro video");
        return;
    }
    video::VideoFrame frame;
    std::string whyNot;
    pictures->next(frame, whyNot);
    std::shared_ptr<Texture> texture = Texture::streaming(frame.width, frame.height);
    // Asking for the renderer's texture before the loop keeps its creation out of the timing.
    texture->onRenderer(renderer.display()->renderer());
    for (auto _ : state) {
        // The same decoded picture is sent each time, so no decoding is measured. The second
        // argument is the bytes in a row, four per pixel: 1280 pixels make 5120.
        texture->replacePixels(frame.rgba.data(), frame.width * 4);
    }
    bench::timePerItem(state, 1, "seconds_per_picture");
}
BENCHMARK(BM_UploadPicture)->Unit(benchmark::kMillisecond);

void BM_PlayIntroHeadless(benchmark::State& state) {
    Engine engine(builtResources());
    if (!Engine::renderer().open({true, 1280, 720, false})) {
        state.SkipWithError("no headless renderer");
        return;
    }
    GameObject& eye = Engine::world().createObject("Main Camera");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<Camera>();
    VideoPlayer& player = Engine::world().createObject("Video").addComponent<VideoPlayer>();
    // Playback is to start only from play() in the timed loop.
    player.playOnAwake = false;
    player.clip = kIntro;
    player.targetCamera = eye.getComponent<Camera>();
    VideoPlayer::Measurements measured;
    int frames = 0;
    for (auto _ : state) {
        player.play();
        // Relies on play() making isPlaying() true at once; otherwise no frame would run.
        while (player.isPlaying()) {
            runFrame(engine, kFrame);
            ++frames;
        }
        // An error can end playback as well as the last picture can, so it is checked before the
        // measurements are taken.
        if (player.hasError()) {
            state.SkipWithError(player.error().c_str());
            return;
        }
        measured = player.measurements();
        player.stop();
    }
    // Frames are summed over all iterations and averaged here, while the counters below describe
    // the last playback alone.
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["decoded"] = measured.decoded;
    state.counters["shown"] = measured.shown;
    state.counters["dropped"] = measured.dropped;
    // Total seconds become milliseconds per picture: 0.5 seconds over 250 pictures gives 2.
    // Decoding is divided by the pictures decoded, uploading by those shown.
    state.counters["decode_ms_per_picture"] = measured.decodeSeconds * 1000 / measured.decoded;
    state.counters["upload_ms_per_picture"] = measured.uploadSeconds * 1000 / measured.shown;
}
BENCHMARK(BM_PlayIntroHeadless)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
