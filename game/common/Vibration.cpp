/*
 * Forwards each call to the platform's vibrator service, looked up anew every time, and turns
 * plain millisecond numbers into the durations it takes.
 */
#include "game/common/Vibration.h"

#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/platform/Vibrator.h"
#include "engine/runtime/Engine.h"

namespace game {
namespace {

engine::platform::Vibrator& vibrator() {
    return engine::service<engine::platform::Vibrator>();
}

} // namespace

void Vibration::Vibrate() {
    vibrator().vibrate(engine::platform::Vibrator::kDefaultLength);
}

void Vibration::Vibrate(long milliseconds) {
    vibrator().vibrate(std::chrono::milliseconds(milliseconds));
}

void Vibration::Vibrate(const std::vector<long>& pattern, int repeat) {
    engine::platform::Vibrator::Pattern spans;
    spans.reserve(pattern.size());
    // One span per entry, so `repeat` still indexes the same place. The pattern {0, 100, 50, 100}
    // with -1 buzzes at once for 100 ms, rests 50 and buzzes 100 more.
    for (const long ms : pattern) {
        spans.emplace_back(ms);
    }
    vibrator().vibrate(spans, repeat);
}

void Vibration::InstantVibrate(int Time) {
    Vibrate(long(Time));
}

void Vibration::Cancel() {
    vibrator().cancel();
}

bool Vibration::HasVibrator() {
    return vibrator().hasVibrator();
}

bool Vibration::isAndroid() {
    return engine::Engine::input().platform() == engine::PlatformKind::Android;
}

} // namespace game
