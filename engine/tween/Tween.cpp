#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenScheduler.h"

#include <utility>

namespace engine {
namespace {

// A handle kept past the engine's end is none.
TweenScheduler* scheduler() {
    return Engine::exists() ? &Engine::tweens() : nullptr;
}

template <class... Params, class... Args>
void relay(Tween tween, void (TweenScheduler::*operation)(Tween, Params...), Args&&... args) {
    if (TweenScheduler* s = scheduler()) {
        (s->*operation)(tween, std::forward<Args>(args)...);
    }
}

template <class Result>
Result ask(Tween tween, Result (TweenScheduler::*query)(Tween) const, Result none) {
    const TweenScheduler* s = scheduler();
    return s != nullptr ? (s->*query)(tween) : none;
}

} // namespace

Tween Tween::ease(Ease ease, EaseShape shape) const {
    relay(*this, &TweenScheduler::setEase, ease, shape);
    return *this;
}

Tween Tween::delay(float seconds) const {
    relay(*this, &TweenScheduler::setDelay, seconds);
    return *this;
}

Tween Tween::loops(int count, LoopType type) const {
    relay(*this, &TweenScheduler::setLoops, count, type);
    return *this;
}

Tween Tween::id(int id) const {
    relay(*this, &TweenScheduler::setId, id);
    return *this;
}

Tween Tween::id(std::string id) const {
    relay(*this, &TweenScheduler::setId, std::move(id));
    return *this;
}

Tween Tween::target(const Object& target) const {
    relay(*this, &TweenScheduler::setTarget, target);
    return *this;
}

Tween Tween::onComplete(std::function<void()> callback) const {
    relay(*this, &TweenScheduler::setOnComplete, std::move(callback));
    return *this;
}

Tween Tween::onLoopComplete(std::function<void()> callback) const {
    relay(*this, &TweenScheduler::setOnLoopComplete, std::move(callback));
    return *this;
}

Tween Tween::autoKill(bool kill) const {
    relay(*this, &TweenScheduler::setAutoKill, kill);
    return *this;
}

Tween Tween::realTime(bool real) const {
    relay(*this, &TweenScheduler::setRealTime, real);
    return *this;
}

void Tween::pause() const {
    relay(*this, &TweenScheduler::pause);
}

void Tween::play() const {
    relay(*this, &TweenScheduler::play);
}

void Tween::restart() const {
    relay(*this, &TweenScheduler::restart);
}

void Tween::kill() const {
    relay(*this, &TweenScheduler::kill);
}

void Tween::complete() const {
    relay(*this, &TweenScheduler::complete);
}

bool Tween::isActive() const {
    return ask(*this, &TweenScheduler::isActive, false);
}

bool Tween::isPlaying() const {
    return ask(*this, &TweenScheduler::isPlaying, false);
}

bool Tween::isComplete() const {
    return ask(*this, &TweenScheduler::isComplete, false);
}

float Tween::elapsed() const {
    return ask(*this, &TweenScheduler::elapsed, 0.0f);
}

} // namespace engine
