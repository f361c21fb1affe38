// The renderer's costs with 2,000 sprites (mixed rotation, four textures, 20 sorting orders):
// gathering, culling, sorting and building one camera's geometry on the CPU, and whole
// headless frames at 1280 × 720 against the same sprites drawn straight through SDL.
#include "BenchSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/SdlDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "support/AllocationCounter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <functional>
#include <SDL.h>
#include <vector>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;

namespace {

constexpr int kSprites = 2000;
constexpr int kOrders = 20;
constexpr int kTextures = 4;
constexpr int kTexturePixels = 64;

std::shared_ptr<const Texture> texture(int which) {
    std::vector<Color> pixels(kTexturePixels * kTexturePixels);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const float shade = float(i % kTexturePixels) / kTexturePixels;
        pixels[i] = {shade, float(which) / kTextures, 1 - shade, 1};
    }
    return Texture::fromPixels(kTexturePixels, kTexturePixels, pixels);
}

// Spread over a little more than the view, so that culling has something to drop.
std::vector<SpriteRenderer*> makeSprites() {
    std::vector<AssetRef<Sprite>> sprites;
    for (int i = 0; i < kTextures; ++i) {
        sprites.push_back(Sprite::create(texture(i)));
    }
    std::vector<SpriteRenderer*> made;
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = Engine::world().createObject("sprite");
        const float x = float((i * 37) % 200) / 200.0f * 20.0f - 10.0f;
        const float y = float((i * 53) % 120) / 120.0f * 11.0f - 5.5f;
        o.transform().setPosition({x, y, float(i % 7) * 0.1f});
        o.transform().setEulerAngles({0, 0, float((i * 29) % 360)});
        SpriteRenderer& s = o.addComponent<SpriteRenderer>();
        s.sprite = sprites[std::size_t(i % kTextures)];
        s.sortingOrder = i % kOrders;
        made.push_back(&s);
    }
    return made;
}

Camera& makeCamera() {
    GameObject& o = Engine::world().createObject("Main Camera");
    o.transform().setPosition({0, 0, -10});
    return o.addComponent<Camera>();
}

// Culling, sorting and building the geometry of one camera, no display involved.
void BM_GatherSortBuild(benchmark::State& state) {
    Engine engine(quietEngine());
    Engine::renderer().setScreenSize(1280, 720);
    Camera& camera = makeCamera();
    makeSprites();
    DrawList list;
    Engine::renderer().gather(camera, list);
    const long before = testing_support::allocations.load();
    for (auto _ : state) {
        Engine::renderer().gather(camera, list);
        benchmark::DoNotOptimize(list.batches().data());
    }
    bench::timePerItem(state, kSprites, "ns_per_sprite");
    state.counters["drawn"] = double(list.drawCount());
    state.counters["batches"] = double(list.batches().size());
    bench::allocationsPerIteration(state, before);
}
BENCHMARK(BM_GatherSortBuild)->Unit(benchmark::kMicrosecond);

bool openHeadless() {
    return Engine::renderer().open({true, 1280, 720, false});
}

// Whole engine frames, headless: the frame's steps, then every camera drawn and presented.
void BM_EngineFrameHeadless(benchmark::State& state) {
    Engine engine(quietEngine());
    if (!openHeadless()) {
        state.SkipWithError("no headless display");
        return;
    }
    makeCamera();
    makeSprites();
    runFrame(engine, kFrame);
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    bench::timePerItem(state, kSprites, "ns_per_sprite");
    state.SetLabel(Engine::renderer().display()->rendererName());
}
BENCHMARK(BM_EngineFrameHeadless)->Unit(benchmark::kMicrosecond);

// The same sprites, already in drawing order, drawn one SDL_RenderCopyExF each on the same
// kind of display, without the engine: the floor the engine's frame is compared with.
void BM_DirectSdlFrame(benchmark::State& state) {
    Engine engine(quietEngine());
    if (!openHeadless()) {
        state.SkipWithError("no headless display");
        return;
    }
    Camera& camera = makeCamera();
    std::vector<SpriteRenderer*> sprites = makeSprites();
    std::stable_sort(sprites.begin(), sprites.end(), [](auto* a, auto* b) {
        return a->sortingOrder != b->sortingOrder
                   ? a->sortingOrder < b->sortingOrder
                   : a->transform().position().z > b->transform().position().z;
    });
    struct Draw {
        SDL_Texture* texture;
        SDL_FRect place;
        double angle;
    };
    SDL_Renderer* sdl = Engine::renderer().display()->renderer();
    std::vector<Draw> draws;
    const float size = float(kTexturePixels) / 100.0f * 72.0f;
    for (SpriteRenderer* s : sprites) {
        const Vec3 at = camera.worldToScreenPoint(s->transform().position());
        draws.push_back({s->sprite->texture().onRenderer(sdl),
                         {at.x - size / 2, 720 - at.y - size / 2, size, size},
                         -double(s->transform().eulerAngles().z)});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 48, 77, 120, 255);
        SDL_RenderClear(sdl);
        for (const Draw& d : draws) {
            SDL_RenderCopyExF(sdl, d.texture, nullptr, &d.place, d.angle, nullptr, SDL_FLIP_NONE);
        }
        // Presented as the engine presents, waiting for the picture, so both count the same.
        Engine::renderer().display()->present();
    }
    bench::timePerItem(state, kSprites, "ns_per_sprite");
    state.SetLabel(Engine::renderer().display()->rendererName());
}
BENCHMARK(BM_DirectSdlFrame)->Unit(benchmark::kMicrosecond);

// A picture for the prize show's layers, `size` texels square, coloured by `paint` (which
// gives transparent texels an alpha of 0). With `nothingHidden`, transparent texels get an
// alpha of 1/255 instead: the same look, but nothing the engine may leave out.
std::shared_ptr<const Texture> layer(int size, bool nothingHidden,
                                     const std::function<Color(float, float)>& paint) {
    std::vector<Color> pixels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Color c = paint((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size));
            if (nothingHidden) {
                c.a = std::max(c.a, 1 / 255.0f);
            }
            pixels.push_back(c);
        }
    }
    return Texture::fromPixels(size, size, pixels);
}

void fullScreen(const std::shared_ptr<const Texture>& texture, int order, float scale = 1) {
    GameObject& o = Engine::world().createObject("layer");
    o.transform().setLocalScale({19.2f * scale, 10.8f * scale, 1});
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.sprite = Sprite::create(texture, {0, 0, float(texture->width()), float(texture->height())},
                              {0.5f, 0.5f}, float(texture->width()));
    s.sortingOrder = order;
}

// Whole headless frames of the prize show's kind of picture: three full-screen layers of the
// machine scene under an opaque background, a glow with empty corners and a frame with an
// empty middle. Argument 1 draws them as the engine does (only the pieces that hold
// something, nothing under the opaque background); 0 draws the same picture with nothing
// left out, side by side in one run.
void BM_ShowLayers(benchmark::State& state) {
    Engine engine(quietEngine());
    if (!openHeadless()) {
        state.SkipWithError("no headless display");
        return;
    }
    const bool nothingHidden = state.range(0) == 0;
    makeCamera().orthographicSize = 5.4f;
    const auto shade = [](float x, float y) {
        return Color{x, y, 0.6f, 0.7f};
    };
    for (int order = 0; order < 3; ++order) {
        fullScreen(layer(64, false, shade), order);
    }
    // Seen through by a hair, the background can hide nothing.
    const float backgroundAlpha = nothingHidden ? 0.99f : 1;
    fullScreen(layer(64, nothingHidden,
                     [&](float, float) {
                         return Color{0.85f, 0.92f, 0.6f, backgroundAlpha};
                     }),
               3);
    fullScreen(layer(256, nothingHidden,
                     [](float x, float y) {
                         const float r = std::hypot(x - 0.5f, y - 0.5f) * 2;
                         return Color{1, 1, 0.9f, std::max(0.0f, 1 - r)};
                     }),
               4, 1.4f);
    fullScreen(layer(256, nothingHidden,
                     [](float x, float y) {
                         const bool border = std::min({x, y, 1 - x, 1 - y}) < 0.12f;
                         return Color{0.9f, 0.3f, 0.5f, border ? 1.0f : 0.0f};
                     }),
               5);
    runFrame(engine, kFrame);
    for (auto _ : state) {
        runFrame(engine, kFrame);
    }
    state.SetLabel(nothingHidden ? "nothing left out" : "pieces, hidden layers left out");
}
BENCHMARK(BM_ShowLayers)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
