// A skeleton as authored: bones, slots, skins, animations and the atlas they draw from,
// loaded once per resource (Resources::load<SkeletonData>) and shared by every skeleton made
// from it. docs/skeleton-format.md describes the file.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rect.h"
#include "engine/resources/Asset.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Skin.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;
class Texture;

struct BoneData {
    std::string name;
    int parent = -1;
    float length = 0;
    Vec2 position{0, 0};
    float rotation = 0; // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color colour;
    int attachment = -1; // an index into attachmentNames, -1 for none
};

// A rectangle of the atlas image, in pixels from its upper left corner, and the parts of it
// worth drawing (see Coverage) once the image is read.
struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<Rect> pieces{{0, 0, 1, 1}};
};

class SkeletonData : public Asset {
public:
    // Null, with the reason logged, when the file or its atlas is refused.
    static std::shared_ptr<SkeletonData> loadAsset(Resources& resources, std::string_view path);

    std::vector<BoneData> bones;
    // Bone indices with every parent before its children: the order world poses are made in.
    std::vector<int> boneOrder;
    // In drawing order: the first slot is drawn first, at the back.
    std::vector<SlotData> slots;
    // Every attachment name any skin uses, so that keys and slots refer to them by index.
    std::vector<std::string> attachmentNames;
    // The default skin first.
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    // The atlas image's resource path and size in pixels, and its regions. The image is read
    // with the data, so that a skeleton that first shows in the middle of a game is drawn at
    // once; none, logged, when it cannot be.
    std::string atlasImage;
    std::shared_ptr<const Texture> atlas;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<AtlasRegion> regions;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    int findAttachmentName(std::string_view name) const;
    const Skin* findSkin(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const Skin& defaultSkin() const { return skins.front(); }
};

} // namespace engine
