/*
 * Plays vibration patterns on SDL's first haptic device, one worker thread at a time. play() stops
 * the previous thread and starts run(), which sleeps in waitFor() between steps so that stop() can
 * wake it early and join it. The mutex guards m_stopping, the flag they share.
 */
#include "engine/platform/desktop/SdlVibrator.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_haptic.h>

namespace engine::platform {
namespace {

constexpr float kStrength = 0.75f;

} // namespace

SdlVibrator::SdlVibrator() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::info("No vibration: SDL's haptic support did not start ({})", SDL_GetError());
        return;
    }
    if (SDL_NumHaptics() > 0) {
        m_haptic = SDL_HapticOpen(0);
    }
    if (m_haptic != nullptr && SDL_HapticRumbleInit(m_haptic) != 0) {
        SDL_HapticClose(m_haptic);
        m_haptic = nullptr;
    }
    // The subsystem stays up only while a device is open, which is why the destructor quits it
    // only when m_haptic is set.
    if (m_haptic == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

SdlVibrator::~SdlVibrator() {
    // The thread must be joined before the device it rumbles is closed.
    stop();
    if (m_haptic != nullptr) {
        SDL_HapticClose(m_haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
}

bool SdlVibrator::play(const Pattern& pattern, int repeat) {
    if (m_haptic == nullptr) {
        return false;
    }
    stop();
    m_stopping = false;
    m_player = std::thread([this, pattern, repeat] { run(pattern, repeat); });
    return true;
}

void SdlVibrator::stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_player.joinable()) {
        m_player.join();
    }
}

bool SdlVibrator::waitFor(std::chrono::milliseconds span) {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, span, [this] { return m_stopping; });
}

void SdlVibrator::run(Pattern pattern, int repeat) {
    std::size_t next = 0;
    while (next < pattern.size()) {
        // Even entries are pauses and odd ones buzzes, in milliseconds: 0, 200, 100, 300 buzzes
        // for 200, rests for 100 and buzzes for 300.
        const bool buzz = next % 2 == 1;
        if (buzz) {
            SDL_HapticRumblePlay(m_haptic, kStrength, Uint32(pattern[next].count()));
        }
        if (!waitFor(pattern[next])) {
            break;
        }
        ++next;
        // repeat is the index to resume from, and a negative one plays once. With those four
        // entries and repeat 2, the 100 and 300 go round until stopped.
        if (next == pattern.size() && repeat >= 0) {
            next = std::size_t(repeat);
        }
    }
    SDL_HapticRumbleStop(m_haptic);
}

} // namespace engine::platform
