// A device without a motor: every request is only kept.
#pragma once

#include "engine/platform/Vibrator.h"

namespace engine::platform {

class RecordingVibrator final : public Vibrator {
public:
    bool hasVibrator() const override { return false; }

protected:
    bool play(const Pattern&, int) override { return false; }
    void stop() override {}
};

} // namespace engine::platform
