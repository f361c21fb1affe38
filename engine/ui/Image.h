// A sprite, or a plain rectangle of colour when it has none, stretched over its element's
// rectangle. Sliced images keep the sprite's borders at their pixel size and stretch the
// middle, so one small panel sprite makes frames of any size.
#pragma once

#include "engine/core/FieldRef.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced };

class Image : public Graphic {
public:
    AssetRef<Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Sliced images: the sprite's border widths in its pixels, left, bottom, right, top.
    Vec2 borderLeftBottom{0, 0};
    Vec2 borderRightTop{0, 0};

    void visitFields(FieldVisitor& fields) override;
    void draw(UiDrawList& out) const override;

private:
    void drawSliced(const Rect& screen, UiDrawList& out) const;
};

} // namespace engine::ui

template <> struct engine::EnumInfo<engine::ui::ImageType> {
    static constexpr EnumMember members[] = {{"Simple", 0}, {"Sliced", 1}};
};
