// The floor the game's start-up and memory are measured against: the same SDL, OpenGL and
// OpenAL stack the app opens headless (SDL's offscreen driver with its OpenGL renderer on
// Mesa, OpenAL Soft's loopback device), one 1280 × 720 frame cleared and presented, a few
// more frames run, and nothing of a game. It prints what bench/compare-start-and-memory reads:
// when the first frame was presented (wall clock, as the script's own), and the peak resident
// memory.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <chrono>
#include <cstdio>
#include <SDL.h>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 60;
constexpr int kRate = 48000;

double epochSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0 / 1e6;
}

int fail(const char* what) {
    std::fprintf(stderr, "bare_stack: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail("SDL video");
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window == nullptr ? nullptr : SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) {
        return fail("OpenGL renderer");
    }
    const auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));

    const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback == nullptr ? nullptr : openLoopback(nullptr);
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kRate,
                                 0};
    ALCcontext* context = device == nullptr ? nullptr : alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        std::fprintf(stderr, "bare_stack: OpenAL's loopback device did not open\n");
        return 1;
    }

    std::vector<float> mix(std::size_t(kRate / 60) * 2);
    for (int frame = 0; frame < kFrames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (finish != nullptr) {
            finish();
        }
        renderSamples(device, mix.data(), ALCsizei(mix.size() / 2));
        if (frame == 0) {
            std::printf("First frame presented at %.6f s since the epoch\n", epochSeconds());
        }
    }
    std::printf("Peak resident memory %.1f MB\n", peakResidentMegabytes());

    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
