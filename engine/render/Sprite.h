// A drawable part of a texture: its area (pixels from the texture's top-left corner), its
// pivot (0..1 within the area, from its lower-left corner) and how many pixels make a world
// unit. A PNG resource is a sprite of the whole image, pivot at the centre, 100 pixels per
// unit, unless a "<name>.sprite.json" beside it says otherwise:
//     { "pivot": [0.5, 0], "pixelsPerUnit": 200, "rect": [0, 0, 64, 64] }
#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

class Sprite final : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    static std::shared_ptr<Sprite> loadAsset(Resources& resources, std::string_view path);
    // None, logged, when the area leaves the texture or pixelsPerUnit is not positive.
    static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture, Rect area,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture);

    const Texture& texture() const { return *m_texture; }
    const std::shared_ptr<const Texture>& sharedTexture() const { return m_texture; }
    Rect area() const { return m_area; }
    Vec2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // In world units around the pivot, before the object's transform.
    Rect localBounds() const;
    // The parts of the area worth drawing, as fractions of it from its upper-left corner
    // (see Coverage); none when it is wholly transparent.
    std::span<const Rect> pieces() const { return m_pieces; }

private:
    Sprite() = default;

    std::shared_ptr<const Texture> m_texture;
    Rect m_area;
    Vec2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = kDefaultPixelsPerUnit;
    std::vector<Rect> m_pieces;
};

} // namespace engine
