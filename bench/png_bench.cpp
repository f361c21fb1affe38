// Decoding the shipped art: libspng (the game's decoder, with its limits) against SDL_image
// over Debian's libpng, file by file and all of them, from bytes in memory to 8-bit RGBA.
// Each benchmark first checks that both give the same pixels, so the faster one is no
// different one. Needs the built resources (the build's resources/Game folder).
#include "engine/render/Png.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <SDL_image.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Art {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Art> shippedArt() {
    std::vector<Art> art;
    for (const char* folder : {"art", "skeletons"}) {
        const std::filesystem::path root = std::filesystem::path(ORV_BENCH_RESOURCES) / folder;
        if (!std::filesystem::exists(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() == ".png") {
                std::ifstream in(entry.path(), std::ios::binary);
                art.push_back(
                    {entry.path().filename().string(), {std::istreambuf_iterator<char>(in), {}}});
            }
        }
    }
    return art;
}

const std::vector<Art>& allArt() {
    static const std::vector<Art> art = shippedArt();
    return art;
}

// SDL_image's pixels as 8-bit RGBA rows; empty when it cannot read them.
std::vector<Rgba8> decodeWithSdlImage(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    SDL_Surface* rgba =
        loaded == nullptr ? nullptr : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<Rgba8> pixels;
    if (rgba != nullptr) {
        pixels.resize(std::size_t(rgba->w) * std::size_t(rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            std::memcpy(&pixels[std::size_t(y) * std::size_t(rgba->w)],
                        static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        std::size_t(rgba->w) * sizeof(Rgba8));
        }
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

bool sameOnEveryFile(benchmark::State& state) {
    if (allArt().empty()) {
        state.SkipWithError("no shipped art: build the resources first");
        return false;
    }
    for (const Art& art : allArt()) {
        if (decodePng(art.bytes).pixels != decodeWithSdlImage(art.bytes)) {
            state.SkipWithError(("the decoders differ on " + art.name).c_str());
            return false;
        }
    }
    return true;
}

void countBytes(benchmark::State& state) {
    std::size_t bytes = 0;
    for (const Art& art : allArt()) {
        bytes += art.bytes.size();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    state.counters["files"] = double(allArt().size());
}

std::vector<Rgba8> decodeWithLibspng(const std::vector<std::uint8_t>& bytes) {
    return decodePng(bytes).pixels;
}

void BM_AllArt(benchmark::State& state,
               std::vector<Rgba8> (*decode)(const std::vector<std::uint8_t>&)) {
    if (!sameOnEveryFile(state)) {
        return;
    }
    for (auto _ : state) {
        for (const Art& art : allArt()) {
            benchmark::DoNotOptimize(decode(art.bytes));
        }
    }
    countBytes(state);
}
BENCHMARK_CAPTURE(BM_AllArt, Libspng, decodeWithLibspng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AllArt, SdlImage, decodeWithSdlImage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
