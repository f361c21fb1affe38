/*
 * Turns a tween's linear progress into eased progress, and converts eases to and from their names.
 * evaluateEase settles the ends of the range first and hands what lies strictly between 0 and 1 to
 * evaluateInside, which holds the short formulas and calls helpers for the rest. The formulas may
 * therefore miss their end values slightly without a tween showing it. Names are looked up in the
 * header's EnumInfo table, whose numbers must match the enumerators. The functions keep no state
 * of their own between calls.
 */
#include "engine/tween/Ease.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The curves follow Robert Penner's easing equations (Robert Penner, "Programming Macromedia
// Flash MX", 2002, chapter 7, and his published ActionScript easing library, BSD licence),
// written for a start of 0, a change of 1 and a duration of 1. The flash curves are the
// engine's own: a number of swings between 0 and 1, each shaped linear, in, out or in-out.
namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas of equal steepness. k is 2.75 squared, so the first climbs to 1 at t = 1/2.75;
// the later ones dip to 0.75, 0.9375 and 0.984375 at their centres, and neighbours meet at 1. At t
// = 0.5 the second applies: the offset is about -0.045 and the result about 0.766.
float outBounce(float t) {
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float inBounce(float t) {
    return 1 - outBounce(1 - t);
}

// An amplitude below 1 would not reach the end value, so it counts as 1.
struct Elastic {
    float amplitude;
    float period;
    // Shifts the sine so that swing(0, 0) is -1. That makes the out curve leave from 0, the in
    // curve arrive at 1 and the two halves of in-out meet at 0.5.
    float phase;

    Elastic(EaseShape shape, float defaultPeriod)
        : amplitude(shape.overshoot), period(shape.period > 0 ? shape.period : defaultPeriod) {
        if (amplitude < 1) {
            amplitude = 1;
            phase = period / 4;
        } else {
            // asin needs an argument no greater than 1, which the test on the amplitude ensures.
            // At amplitude 1 this would equal period / 4 as well.
            phase = period / kTwoPi * std::asin(1 / amplitude);
        }
    }
    // The decaying swing at u, counted from the curve's steep end.
    float swing(float u, float exponent) const {
        return amplitude * std::exp2(exponent) * std::sin((u - phase) * kTwoPi / period);
    }
};

// Shifted to run from -1 to 0, t puts the steep end at the finish, and the envelope doubles with
// each tenth of progress: it is 2^-1 at t = 0.9 and 1 at the end.
float inElastic(float t, EaseShape shape) {
    const Elastic e(shape, 0.3f);
    t -= 1;
    return -e.swing(t, 10 * t);
}

float outElastic(float t, EaseShape shape) {
    const Elastic e(shape, 0.3f);
    return e.swing(t, -10 * t) + 1;
}

float inOutElastic(float t, EaseShape shape) {
    const Elastic e(shape, 0.45f);
    t = t * 2 - 1;
    if (t < 0) {
        return -0.5f * e.swing(t, 10 * t);
    }
    return 0.5f * e.swing(t, -10 * t) + 1;
}

// Both halves give 0.5 at the middle whatever s is, because the s terms cancel at t = 1 in the
// first and at t = -1 in the second.
float inOutBack(float t, float overshoot) {
    const float s = overshoot * 1.525f;
    t *= 2;
    if (t < 1) {
        return 0.5f * (t * t * ((s + 1) * t - s));
    }
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

// Halves round away from zero, so 2.5 makes 3 flashes. The default overshoot of 1.70158 makes 2,
// an even count, so a flash with no shape given ends back at 0.
int flashCount(EaseShape shape) {
    return std::max(1, static_cast<int>(std::lround(shape.overshoot)));
}

// Odd flashes rise from 0 to 1 and even ones fall back, each shaped by `shapeOf`; the period
// fades the swings about the final value continuously over the whole curve.
template <class Shape> float flash(float t, EaseShape shape, Shape shapeOf) {
    const int count = flashCount(shape);
    const float scaled = t * static_cast<float>(count);
    // Rounding can bring scaled up to count when t is just below 1; the limit keeps that in the
    // last flash, at u = 1, instead of starting one too many.
    const int step = std::min(count - 1, static_cast<int>(scaled));
    const float u = shapeOf(scaled - static_cast<float>(step));
    const float raw = step % 2 == 0 ? u : 1 - u;
    const float final = count % 2 == 1 ? 1.0f : 0.0f;
    const float fade = std::clamp(shape.period, -1.0f, 1.0f);
    // The weight scales the distance from the final value. With 2 flashes, period 1 and t = 0.75,
    // the linear raw value is 0.5, the final value 0 and the weight 0.25, giving 0.125. A period
    // of -1 makes the weight equal to t, so the swings grow instead.
    const float weight = fade >= 0 ? 1 - fade * t : 1 + fade * (1 - t);
    return final + (raw - final) * weight;
}

float linear(float u) {
    return u;
}
float inQuad(float u) {
    return u * u;
}
float outQuad(float u) {
    return -u * (u - 2);
}
float inOutQuad(float u) {
    u *= 2;
    if (u < 1) {
        return 0.5f * u * u;
    }
    u -= 1;
    return -0.5f * (u * (u - 2) - 1);
}

// Expects 0 < t < 1. The in-out cases double t, use the in formula below 1, then shift t to run
// from -1 to 0 or from 0 to 1 for the out half; the two meet at 0.5.
float evaluateInside(Ease ease, float t, EaseShape shape) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
        return inQuad(t);
    case Ease::OutQuad:
        return outQuad(t);
    case Ease::InOutQuad:
        return inOutQuad(t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1;
        return t * t * t + 1;
    case Ease::InOutCubic:
        t *= 2;
        if (t < 1) {
            return 0.5f * t * t * t;
        }
        t -= 2;
        return 0.5f * (t * t * t + 2);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1;
        // An even power loses the sign of the shifted t, hence the negation here, where the odd
        // powers of cubic and quint simply add 1.
        return -(t * t * t * t - 1);
    case Ease::InOutQuart:
        t *= 2;
        if (t < 1) {
            return 0.5f * t * t * t * t;
        }
        t -= 2;
        return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1;
        return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        t *= 2;
        if (t < 1) {
            return 0.5f * t * t * t * t * t;
        }
        t -= 2;
        return 0.5f * (t * t * t * t * t + 2);
    case Ease::InExpo:
        return std::exp2(10 * (t - 1));
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        t *= 2;
        if (t < 1) {
            return 0.5f * std::exp2(10 * (t - 1));
        }
        return 0.5f * (2 - std::exp2(-10 * (t - 1)));
    case Ease::InCirc:
        return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc:
        t -= 1;
        return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
        t *= 2;
        if (t < 1) {
            return -0.5f * (std::sqrt(1 - t * t) - 1);
        }
        t -= 2;
        return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic:
        return inElastic(t, shape);
    case Ease::OutElastic:
        return outElastic(t, shape);
    case Ease::InOutElastic:
        return inOutElastic(t, shape);
    case Ease::InBack:
        return t * t * ((shape.overshoot + 1) * t - shape.overshoot);
    case Ease::OutBack:
        t -= 1;
        return t * t * ((shape.overshoot + 1) * t + shape.overshoot) + 1;
    case Ease::InOutBack:
        return inOutBack(t, shape.overshoot);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce curve at half height: t = 0.25 takes inBounce(0.5), about
        // 0.234, and gives about 0.117.
        return t < 0.5f ? 0.5f * inBounce(t * 2) : 0.5f * outBounce(t * 2 - 1) + 0.5f;
    case Ease::Flash:
        return flash(t, shape, linear);
    case Ease::InFlash:
        return flash(t, shape, inQuad);
    case Ease::OutFlash:
        return flash(t, shape, outQuad);
    case Ease::InOutFlash:
        return flash(t, shape, inOutQuad);
    }
    // Reached only by a value that is no enumerator, which then eases linearly.
    return t;
}

// Relies on the flash curves being the last enumerators; an ease added after them would count as a
// flash.
bool isFlash(Ease ease) {
    return ease >= Ease::Flash;
}

} // namespace

float evaluateEase(Ease ease, float t, EaseShape shape) {
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        // Pinned because some formulas stop short: OutExpo would give 1 - 2^-10, about 0.999, at t
        // = 1. Three flashes end at 1, four at 0.
        return isFlash(ease) && flashCount(shape) % 2 == 0 ? 0.0f : 1.0f;
    }
    return evaluateInside(ease, t, shape);
}

// The match is exact, case included, so "outback" is not found.
std::optional<Ease> parseEase(std::string_view name) {
    for (const EnumMember& member : EnumInfo<Ease>::members) {
        if (member.name == name) {
            return static_cast<Ease>(member.value);
        }
    }
    Log::error("Unknown easing '{}'", name);
    return std::nullopt;
}

std::string_view easeName(Ease ease) {
    for (const EnumMember& member : EnumInfo<Ease>::members) {
        if (member.value == static_cast<int>(ease)) {
            return member.name;
        }
    }
    // Stands for a value missing from the table; parseEase does not accept it back.
    return "?";
}

} // namespace engine
