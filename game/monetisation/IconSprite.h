// A downloaded or cached icon as a sprite: the whole picture, pivot at the centre, 100 pixels
// a world unit. This is the one part of an icon's loading that runs on the frame thread (a
// texture is the frame thread's); reading, decoding and writing the files run on workers.
#pragma once

#include "engine/platform/WebRequest.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Asset.h"

namespace game {

// None, logged, for a picture whose pixels do not fill its size.
engine::AssetRef<engine::Sprite> iconSprite(const engine::platform::Picture& picture);

} // namespace game
