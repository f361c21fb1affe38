// The desktop's vibrator: the rumble of SDL's first haptic device (a game pad's), when there is
// one; otherwise requests are only kept. A pattern plays on a thread of its own, which waits
// out the pauses and rumbles through the buzzes until it ends or is cancelled.
#pragma once

#include "engine/platform/Vibrator.h"

#include <condition_variable>
#include <thread>

struct _SDL_Haptic;

namespace engine::platform {

class SdlVibrator final : public Vibrator {
public:
    SdlVibrator();
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    bool hasVibrator() const override { return m_haptic != nullptr; }

protected:
    bool play(const Pattern& pattern, int repeat) override;
    void stop() override;

private:
    void run(Pattern pattern, int repeat);
    // Waits for `span` unless a stop comes first; false on a stop.
    bool waitFor(std::chrono::milliseconds span);

    _SDL_Haptic* m_haptic = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_player;
};

} // namespace engine::platform
