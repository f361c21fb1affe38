// An ad network that answers nothing by itself: loads wait until a test answers them
// (answerLoad), events are raised at once on the thread that caused them, and nothing is drawn.
// The book (AdsSdk::ads) records every ad, its requests and its phase.
#pragma once

#include "engine/platform/AdsSdk.h"

namespace engine::platform {

class RecordingAdNetwork final : public AdsSdk {
public:
    explicit RecordingAdNetwork(AdsSettings settings = {}, float scale = 2,
                                AdSize screen = {640, 360})
        : AdsSdk(std::move(settings)), m_scale(scale), m_screen(screen) {}
    float deviceScale() const override { return m_scale; }
    AdSize screenSize() const override { return m_screen; }

protected:
    void startLoad(const AdState&) override {}
    void deliver(std::function<void()> event) override { event(); }

private:
    float m_scale;
    AdSize m_screen;
};

} // namespace engine::platform
