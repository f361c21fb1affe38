// Reads a skeleton file and the atlas it names into SkeletonData, checking every name and
// number. Any fault refuses the whole file with one logged error naming the file and the
// JSON path of the fault; nothing half-read is ever returned.
#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonNode.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources;

class SkeletonReader {
public:
    // The atlas's picture, by its resource path; null when it cannot be had.
    using AtlasPicture = std::function<std::shared_ptr<const Texture>(const std::string& image)>;

    // The atlas's picture comes from the resources' cache, which belongs to the frame thread,
    // unless `atlasPicture` gives it: a worker passes the one it decoded.
    SkeletonReader(Resources& resources, std::string_view path, AtlasPicture atlasPicture = {});

    // Null, having logged why, when the file is refused.
    std::shared_ptr<SkeletonData> read();

    // The picture that the atlas of the skeleton file at `path` names, or none, without a word,
    // when `path` is no readable skeleton: for a worker that decodes the picture before the
    // skeleton is read (which checks it all). Only reads files, so any thread.
    static std::optional<std::string> atlasImageOf(const Resources& resources,
                                                   std::string_view path);

private:
    nlohmann::json parse(std::string_view path) const;
    static std::string besideThis(std::string_view folder, std::string_view relative);

    void readAtlas(const SkeletonJsonNode& reference);
    void readBones(const SkeletonJsonNode& bones);
    void orderBones(const std::vector<SkeletonJsonNode>& bones);
    void readSlots(const SkeletonJsonNode& slots);
    void readSkins(const SkeletonJsonNode& skins);
    Skin readSkin(std::string name, const SkeletonJsonNode& skin);
    RegionAttachment readAttachment(const std::string& name, const SkeletonJsonNode& node) const;
    void readSlotAttachments(const SkeletonJsonNode& slots);
    void readAnimations(const SkeletonJsonNode& animations);
    Animation readAnimation(std::string name, const SkeletonJsonNode& node) const;
    void readBoneTimelines(Animation& animation, int bone, const SkeletonJsonNode& node) const;
    void readSlotTimelines(Animation& animation, int slot, const SkeletonJsonNode& node) const;
    void readEvents(Animation& animation, const SkeletonJsonNode& events) const;

    template <class T, class Read>
    Timeline<T> readKeys(int target, const SkeletonJsonNode& keys, Read readValue) const;
    Curve readCurve(const SkeletonJsonNode& key) const;
    float readTime(const SkeletonJsonNode& key, float previous) const;

    int boneNamed(const SkeletonJsonNode& name) const;
    // The attachment a slot may show under `name`: one some skin has for that slot.
    int attachmentFor(int slot, const SkeletonJsonNode& name) const;
    int regionNamed(const std::string& name, const SkeletonJsonNode& where) const;
    int internAttachmentName(const std::string& name);

    Resources& m_resources;
    AtlasPicture m_atlasPicture;
    std::string m_path;
    std::string m_folder;
    // Names the atlas while it is being read, so that its faults say which file they are in.
    std::string m_inFile;
    float m_scale = 1;
    std::shared_ptr<SkeletonData> m_data;
};

} // namespace engine
