// Draws a sprite at its object, tinted, optionally mirrored about the sprite's pivot.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
public:
    AssetRef<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    void visitFields(FieldVisitor& fields) override;
    bool quad(Quad& out) override;
};

} // namespace engine
