// Easing curves: how a tween's progress through time maps to progress through its values.
// The curves are Robert Penner's easing equations (the classic set every tween engine ships),
// plus the flash curves, named as scene files and game code name them.
#pragma once

#include "engine/core/FieldRef.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// The shape parameters of the back, elastic and flash curves; the other curves ignore them.
// overshoot: how far back curves overshoot, the amplitude of elastic ones (below 1 counts
// as 1), or the number of flashes (rounded, at least 1). period: the period of elastic
// curves (0 picks 0.3, or 0.45 for in-out), or how flashes fade (above 0, later flashes
// swing less, up to none at 1; below 0, earlier ones swing less).
struct EaseShape {
    static constexpr float kDefaultOvershoot = 1.70158f;
    float overshoot = kDefaultOvershoot;
    float period = 0;
};

// The eased progress at progress t. Exactly 0 at t <= 0 and exactly the curve's end (1, or 0
// for an even number of flashes) at t >= 1, so that tweens land on their end values.
float evaluateEase(Ease ease, float t, EaseShape shape = {});

// Whether the curve reads its shape; the others need none passed.
constexpr bool easeUsesShape(Ease ease) {
    return (ease >= Ease::InElastic && ease <= Ease::InOutBack) || ease >= Ease::Flash;
}

// The ease of that name ("OutBack"); an unknown name is logged and gives none.
std::optional<Ease> parseEase(std::string_view name);
std::string_view easeName(Ease ease);

template <> struct EnumInfo<Ease> {
    static constexpr EnumMember members[] = {
        {"Linear", 0},        {"InSine", 1},     {"OutSine", 2},      {"InOutSine", 3},
        {"InQuad", 4},        {"OutQuad", 5},    {"InOutQuad", 6},    {"InCubic", 7},
        {"OutCubic", 8},      {"InOutCubic", 9}, {"InQuart", 10},     {"OutQuart", 11},
        {"InOutQuart", 12},   {"InQuint", 13},   {"OutQuint", 14},    {"InOutQuint", 15},
        {"InExpo", 16},       {"OutExpo", 17},   {"InOutExpo", 18},   {"InCirc", 19},
        {"OutCirc", 20},      {"InOutCirc", 21}, {"InElastic", 22},   {"OutElastic", 23},
        {"InOutElastic", 24}, {"InBack", 25},    {"OutBack", 26},     {"InOutBack", 27},
        {"InBounce", 28},     {"OutBounce", 29}, {"InOutBounce", 30}, {"Flash", 31},
        {"InFlash", 32},      {"OutFlash", 33},  {"InOutFlash", 34},
    };
};

} // namespace engine
