// Tweens a fitter's design width with the tween engine's default ease, storing the whole part
// of the tweened value at each step; the tween ends with its owner.
#pragma once

namespace engine {
class Object;
}

namespace game {

void tweenTargetWidth(const engine::Object& owner, int& targetWidth, int newTargetWidth,
                      float time);

} // namespace game
