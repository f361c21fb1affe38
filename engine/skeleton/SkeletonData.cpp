/*
 * Loads a skeleton asset through SkeletonReader and answers lookups by name over the lists it
 * fills. Each lookup scans its list from the front, so the cost grows with the list and the first
 * of two equal names wins. Indices suit data that refers to other data; the skin and animation
 * lookups return pointers instead.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonReader.h"

#include <algorithm>

namespace engine {
namespace {

template <class Items, class NameOf>
int indexNamed(const Items& items, std::string_view name, NameOf nameOf) {
    // The callbacks return references, so no name is copied during the scan. With names a, b, c,
    // "c" gives 2 and "d" gives -1.
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const auto& item) { return nameOf(item) == name; });
    return found == items.end() ? -1 : int(found - items.begin());
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonData::loadAsset(Resources& resources, std::string_view path) {
    return SkeletonReader(resources, path).read();
}

int SkeletonData::findBone(std::string_view name) const {
    return indexNamed(bones, name, [](const BoneData& b) -> const std::string& { return b.name; });
}

int SkeletonData::findSlot(std::string_view name) const {
    return indexNamed(slots, name, [](const SlotData& s) -> const std::string& { return s.name; });
}

int SkeletonData::findAttachmentName(std::string_view name) const {
    return indexNamed(attachmentNames, name,
                      [](const std::string& n) -> const std::string& { return n; });
}

const Skin* SkeletonData::findSkin(std::string_view name) const {
    const int index =
        indexNamed(skins, name, [](const Skin& s) -> const std::string& { return s.name(); });
    // Points into the vector, so adding a skin can leave it dangling.
    return index < 0 ? nullptr : &skins[std::size_t(index)];
}

const Animation* SkeletonData::findAnimation(std::string_view name) const {
    const int index = indexNamed(animations, name,
                                 [](const Animation& a) -> const std::string& { return a.name; });
    return index < 0 ? nullptr : &animations[std::size_t(index)];
}

} // namespace engine
