/*
 * Turns each static call into a request to the running engine's tween scheduler, which is looked
 * up afresh on every call, so nothing is kept here between calls. Calls that create a tween go
 * through make, which logs and returns a default handle when no scheduler runs. Calls that kill or
 * complete tweens go through find, which answers 0 in that case. What is settled here is the
 * property, the end value and the component mask; moving the values over time is left to the
 * scheduler.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenScheduler.h"

namespace engine {
namespace {

// Gives back a default-constructed handle, so a caller that chains settings onto the result still
// has a Tween to call them on.
Tween noScheduler() {
    Log::error("No engine is running: the tween was not made");
    return {};
}

// Makes a tween on the running engine's scheduler, or logs that there is none.
template <class Make> Tween make(Make make) {
    TweenScheduler* scheduler = TweenScheduler::running();
    if (scheduler == nullptr) [[unlikely]] {
        return noScheduler();
    }
    // The callback runs at most once, and before make returns. The lambdas below rely on both:
    // they capture the caller's parameters by reference, and some of them move from those
    // parameters.
    return make(*scheduler);
}

// Stays silent without a scheduler, unlike make: there are no tweens to look through, and 0 says
// so. The parameter hides the function's own name, so find(*scheduler) calls the callback and does
// not recurse.
template <class Find> int find(Find find) {
    TweenScheduler* scheduler = TweenScheduler::running();
    return scheduler != nullptr ? find(*scheduler) : 0;
}

constexpr std::uint8_t kAll = TweenChannel::kAllComponents;

} // namespace

// The float is written in place in later frames, so it must live at least as long as the owner,
// whose destruction ends the tween.
Tween Tweens::to(const Object& owner, float& value, float end, float duration) {
    return make([&](TweenScheduler& s) { return s.addFloat(owner, value, end, duration); });
}

Tween Tweens::to(const Object& owner, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addFloat(owner, std::move(get), std::move(set), end, duration);
    });
}

Tween Tweens::color(const Object& owner, std::function<Color()> get, std::function<void(Color)> set,
                    Color end, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addColor(owner, std::move(get), std::move(set), end, duration);
    });
}

Tween Tweens::fade(const Object& owner, std::function<Color()> get, std::function<void(Color)> set,
                   float alpha, float duration) {
    return make([&](TweenScheduler& s) {
        // The final true asks for the alpha channel alone, so the three zeros are fillers and do
        // not fade the colour to black.
        return s.addColor(owner, std::move(get), std::move(set), Color{0, 0, 0, alpha}, duration,
                          true);
    });
}

Tween Tweens::move(Transform& transform, Vec3 position, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addVector(transform, TweenProperty::Position, position, duration, kAll);
    });
}

Tween Tweens::moveAxis(Transform& transform, Axis axis, float position, float duration) {
    return make([&](TweenScheduler& s) {
        // Vec3(position) puts the same number in all three components and the mask names the one
        // that counts: moving Y to 5 passes (5, 5, 5) with Y's mask, so X and Z are not driven.
        return s.addVector(transform, TweenProperty::Position, Vec3(position), duration,
                           TweenChannel::axisMask(axis));
    });
}

Tween Tweens::localMove(Transform& transform, Vec3 position, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addVector(transform, TweenProperty::LocalPosition, position, duration, kAll);
    });
}

Tween Tweens::localMoveAxis(Transform& transform, Axis axis, float position, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addVector(transform, TweenProperty::LocalPosition, Vec3(position), duration,
                           TweenChannel::axisMask(axis));
    });
}

Tween Tweens::scale(Transform& transform, Vec3 scale, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addVector(transform, TweenProperty::LocalScale, scale, duration, kAll);
    });
}

Tween Tweens::scale(Transform& transform, float uniform, float duration) {
    // Vec3(uniform) selects the overload above; passing the bare float would call this function
    // again without end. The parameter cannot be named scale, as that would hide the function
    // being called.
    return scale(transform, Vec3(uniform), duration);
}

Tween Tweens::scaleAxis(Transform& transform, Axis axis, float scale, float duration) {
    return make([&](TweenScheduler& s) {
        return s.addVector(transform, TweenProperty::LocalScale, Vec3(scale), duration,
                           TweenChannel::axisMask(axis));
    });
}

Tween Tweens::rotate(Transform& transform, Vec3 degrees, float duration, RotateMode mode) {
    return make([&](TweenScheduler& s) {
        return s.addRotation(transform, TweenProperty::Rotation, degrees, duration, mode);
    });
}

Tween Tweens::localRotate(Transform& transform, Vec3 degrees, float duration, RotateMode mode) {
    return make([&](TweenScheduler& s) {
        return s.addRotation(transform, TweenProperty::LocalRotation, degrees, duration, mode);
    });
}

// There is no end value to pass, since a punch finishes where it began: the vector is an offset to
// swing by, not a position to reach.
Tween Tweens::punchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                            float elasticity) {
    return make([&](TweenScheduler& s) {
        return s.addPunch(transform, TweenProperty::PunchPosition, punch, duration, vibrato,
                          elasticity);
    });
}

Tween Tweens::punchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                         float elasticity) {
    return make([&](TweenScheduler& s) {
        return s.addPunch(transform, TweenProperty::PunchScale, punch, duration, vibrato,
                          elasticity);
    });
}

Tween Tweens::punchRotation(Transform& transform, Vec3 punch, float duration, int vibrato,
                            float elasticity) {
    return make([&](TweenScheduler& s) {
        return s.addPunch(transform, TweenProperty::PunchRotation, punch, duration, vibrato,
                          elasticity);
    });
}

// An id that matches no tween gives 0, the same answer as when no engine is running, so the result
// cannot tell the two apart.
int Tweens::kill(int id) {
    return find([&](TweenScheduler& s) { return s.kill(id); });
}

int Tweens::kill(std::string_view id) {
    return find([&](TweenScheduler& s) { return s.kill(id); });
}

int Tweens::kill(const Object& target) {
    return find([&](TweenScheduler& s) { return s.kill(target); });
}

int Tweens::killAll() {
    return find([](TweenScheduler& s) { return s.killAll(); });
}

// Goes through find like kill, so a late call with no engine running does nothing and logs
// nothing.
int Tweens::complete(int id) {
    return find([&](TweenScheduler& s) { return s.complete(id); });
}

int Tweens::complete(std::string_view id) {
    return find([&](TweenScheduler& s) { return s.complete(id); });
}

int Tweens::complete(const Object& target) {
    return find([&](TweenScheduler& s) { return s.complete(target); });
}

} // namespace engine
