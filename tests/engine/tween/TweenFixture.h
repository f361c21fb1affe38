// A running engine with an object to own tweened values, and the scheduler at hand.
#pragma once

#include "engine/tween/Tweens.h"
#include "engine/tween/TweenScheduler.h"
#include "support/EngineTest.h"

namespace tween_testing {

class TweenTest : public testing_support::EngineTest {
protected:
    engine::TweenScheduler& tweens() { return engine::Engine::tweens(); }
    std::uint64_t frameCount() { return time().frameCount(); }

    engine::GameObject& owner = object("owner");
    float value = 0;
};

} // namespace tween_testing
