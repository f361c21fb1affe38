// A settings button that switches the MusicManager's music on and off, and shows which it is
// by the sprite of its image.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace game {

class MusicButton : public engine::Behaviour {
public:
    engine::AssetRef<engine::Sprite> onSprite;
    engine::AssetRef<engine::Sprite> offSprite;

    // Music on when it was off, and off when it was on.
    void toggle();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    void show();
};

} // namespace game
