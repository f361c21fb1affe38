/*
 * Forwards the calls made on a tween handle to the running scheduler, which does the work. The
 * handle carries just its slot index and generation, so the scheduler is looked up afresh on each
 * call and no pointer to it can go stale. With none running, setup and control calls do nothing,
 * and queries answer false or zero.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenScheduler.h"

#include <utility>

namespace engine {
namespace {

// A handle kept past the engine's end is none.
TweenScheduler* scheduler() {
    return TweenScheduler::running();
}

} // namespace

// Each call goes straight to the scheduler's member, so that the setup calls every tween makes
// are inlined here.

Tween Tween::ease(Ease ease, EaseShape shape) const {
    if (TweenScheduler* s = scheduler()) {
        s->setEase(*this, ease, shape);
    }
    // The setup calls change the scheduler's tween and not the handle, which is why they can be
    // const. The copy returned names the same tween, so a handle saved halfway through a chain is
    // as good as the last one.
    return *this;
}

Tween Tween::delay(float seconds) const {
    if (TweenScheduler* s = scheduler()) {
        s->setDelay(*this, seconds);
    }
    return *this;
}

Tween Tween::loops(int count, LoopType type) const {
    if (TweenScheduler* s = scheduler()) {
        s->setLoops(*this, count, type);
    }
    return *this;
}

Tween Tween::id(int id) const {
    if (TweenScheduler* s = scheduler()) {
        s->setId(*this, id);
    }
    return *this;
}

Tween Tween::id(std::string id) const {
    if (TweenScheduler* s = scheduler()) {
        // Taken by value and moved on, so a temporary string is not copied here.
        s->setId(*this, std::move(id));
    }
    return *this;
}

Tween Tween::target(const Object& target) const {
    if (TweenScheduler* s = scheduler()) {
        s->setTarget(*this, target);
    }
    return *this;
}

// With no scheduler running, the callback is destroyed on return along with whatever it captured,
// without being run.
Tween Tween::onComplete(std::function<void()> callback) const {
    if (TweenScheduler* s = scheduler()) {
        s->setOnComplete(*this, std::move(callback));
    }
    return *this;
}

Tween Tween::onLoopComplete(std::function<void()> callback) const {
    if (TweenScheduler* s = scheduler()) {
        s->setOnLoopComplete(*this, std::move(callback));
    }
    return *this;
}

Tween Tween::autoKill(bool kill) const {
    if (TweenScheduler* s = scheduler()) {
        s->setAutoKill(*this, kill);
    }
    return *this;
}

Tween Tween::realTime(bool real) const {
    if (TweenScheduler* s = scheduler()) {
        s->setRealTime(*this, real);
    }
    return *this;
}

void Tween::pause() const {
    if (TweenScheduler* s = scheduler()) {
        s->pause(*this);
    }
}

void Tween::play() const {
    if (TweenScheduler* s = scheduler()) {
        s->play(*this);
    }
}

void Tween::restart() const {
    if (TweenScheduler* s = scheduler()) {
        s->restart(*this);
    }
}

void Tween::kill() const {
    if (TweenScheduler* s = scheduler()) {
        s->kill(*this);
    }
}

void Tween::complete() const {
    if (TweenScheduler* s = scheduler()) {
        s->complete(*this);
    }
}

bool Tween::isActive() const {
    const TweenScheduler* s = scheduler();
    return s != nullptr && s->isActive(*this);
}

bool Tween::isPlaying() const {
    const TweenScheduler* s = scheduler();
    return s != nullptr && s->isPlaying(*this);
}

// False does not mean that the tween is still going: a handle with no scheduler behind it answers
// false too.
bool Tween::isComplete() const {
    const TweenScheduler* s = scheduler();
    return s != nullptr && s->isComplete(*this);
}

// Zero is also the answer without a scheduler, so it cannot tell a tween that has yet to start
// from one that is gone.
float Tween::elapsed() const {
    const TweenScheduler* s = scheduler();
    return s != nullptr ? s->elapsed(*this) : 0.0f;
}

} // namespace engine
