// A settings button that shows by its image's sprite whether what it switches is on:
// `onSprite` or `offSprite`, at start and after each press. Each kind of switch says what
// "on" is; its press changes that and calls show().
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace game {

class SwitchButton : public engine::Behaviour {
public:
    engine::AssetRef<engine::Sprite> onSprite;
    engine::AssetRef<engine::Sprite> offSprite;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    void show();
    virtual bool isOn() const = 0;
};

} // namespace game
