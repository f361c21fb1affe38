// The floor the game's start-up and memory are measured against: the same SDL, OpenGL and
// OpenAL stack the app opens headless (SDL's offscreen driver with its OpenGL renderer on
// Mesa, OpenAL Soft's loopback device), one 1280 × 720 frame cleared and presented, a few
// more frames run, and nothing of a game. It prints what bench/compare-start-and-memory reads:
// when the first frame was presented (wall clock, as the script's own), and the peak resident
// memory.
//
// `bare_stack --pictures MB` also holds that many megabytes of pictures on the renderer and
// draws them blended every frame, as a game's sprites are: the floor of what a game that shows
// those pictures can take on this stack, where the renderer keeps textures in the process's
// own memory.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Pictures of 1000 × 1000 texels, four bytes each, as many as make `megabytes`, half
// transparent so that drawing them blends.
std::vector<SDL_Texture*> makePictures(SDL_Renderer* renderer, double megabytes) {
    constexpr int kSide = 1000;
    const std::vector<Uint32> texels(std::size_t(kSide) * kSide, 0x80c08040u);
    std::vector<SDL_Texture*> pictures;
    for (double made = 0; made + 1e-9 < megabytes; made += kSide * kSide * 4 / 1e6) {
        SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        if (picture == nullptr) {
            break;
        }
        SDL_UpdateTexture(picture, nullptr, texels.data(), kSide * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);
        pictures.push_back(picture);
    }
    return pictures;
}

} // namespace

int main(int argc, char** argv) {
    const double pictureMegabytes =
        argc == 3 && std::strcmp(argv[1], "--pictures") == 0 ? std::atof(argv[2]) : 0;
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

    const std::vector<SDL_Texture*> pictures = makePictures(renderer, pictureMegabytes);
    std::vector<float> mix(std::size_t(kRate / 60) * 2);
    for (int frame = 0; frame < kFrames; ++frame) {
        SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
        SDL_RenderClear(renderer);
        for (SDL_Texture* picture : pictures) {
            const SDL_Rect area{frame % 100, 0, kWidth / 2, kHeight / 2};
            SDL_RenderCopy(renderer, picture, nullptr, &area);
        }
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

    for (SDL_Texture* picture : pictures) {
        SDL_DestroyTexture(picture);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
