/*
 * Tweens an int through two lambdas that hold it by reference, so it must live as long as owner,
 * as a member does.
 */
#include "game/camera/TargetWidthTween.h"

#include "engine/tween/Tweens.h"

namespace game {

void tweenTargetWidth(const engine::Object& owner, int& targetWidth, int newTargetWidth,
                      float time) {
    engine::Tweens::to(
        owner, [&targetWidth] { return float(targetWidth); },
        [&targetWidth](float value) { targetWidth = int(value); }, float(newTargetWidth), time);
}

} // namespace game
