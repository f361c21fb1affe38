/*
 * Picks the sprite by asking the derived switch's isOn() afresh each time, keeping no state of its
 * own.
 */
#include "game/common/SwitchButton.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void SwitchButton::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("onSprite", onSprite);
    fields("offSprite", offSprite);
}

void SwitchButton::start() {
    show();
}

void SwitchButton::show() {
    // A button object without an image is left as it is.
    if (auto* image = gameObject().getComponent<engine::ui::Image>()) {
        image->sprite = isOn() ? onSprite : offSprite;
    }
}

} // namespace game
