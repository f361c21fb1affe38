/*
 * Reads a skeleton file and its atlas into one SkeletonData, or logs a single error and returns
 * null. read() runs the stages in a fixed order, because each resolves names against what earlier
 * ones stored: bones before slots, slots and atlas regions before skins, and skins before the
 * attachments that slots and animations name. The stages share m_data, which they fill, and
 * m_scale, which turns pixels into world units. A fault at any depth is thrown as a Refusal and
 * ends in read(), so no half-filled data is returned.
 */
#include "engine/skeleton/SkeletonReader.h"

#include "engine/core/JsonFault.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/Affine2.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using json = nlohmann::json;

constexpr float kDefaultPixelsPerUnit = 100;
constexpr std::array<std::string_view, 1> kImageExtensions = {".png"};

// "cats/tabby" gives "cats"; a path without a slash gives an empty folder, which besideThis then
// leaves out.
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

Vec4 toVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

template <class Timelines> float lastTimeOf(const Timelines& timelines) {
    float last = 0;
    for (const auto& timeline : timelines) {
        last = std::max(last, timeline.keys.lastTime());
    }
    return last;
}

float lastKeyTime(const Animation& animation) {
    float last = std::max({lastTimeOf(animation.rotations), lastTimeOf(animation.positions),
                           lastTimeOf(animation.scales), lastTimeOf(animation.colours)});
    for (const AttachmentTimeline& timeline : animation.attachments) {
        // Unlike the timelines made by readKeys, an attachment timeline may have no keys, and
        // back() needs at least one.
        last = timeline.times.empty() ? last : std::max(last, timeline.times.back());
    }
    return animation.events.empty() ? last : std::max(last, animation.events.back().time);
}

} // namespace

SkeletonReader::SkeletonReader(Resources& resources, std::string_view path,
                               AtlasPicture atlasPicture)
    : m_resources(resources), m_atlasPicture(std::move(atlasPicture)), m_path(path),
      m_folder(folderOf(path)) {}

// Call once for each reader: success moves m_data out to the caller.
std::shared_ptr<SkeletonData> SkeletonReader::read() {
    m_data = std::make_shared<SkeletonData>();
    m_data->setResourcePath(m_path);
    try {
        // Every node made below points into this document, so it must stay alive until the last
        // stage is done.
        const json document = parse(m_path);
        const SkeletonJsonNode root(document, "");
        root.expectObject({"atlas", "pixelsPerUnit", "bones", "slots", "skins", "animations"});
        const float pixelsPerUnit = root.number("pixelsPerUnit", kDefaultPixelsPerUnit);
        if (pixelsPerUnit <= 0) {
            // The default is above 0, so a bad value must have come from the file and the member
            // is there to be named.
            root["pixelsPerUnit"].fail("expected a number above 0");
        }
        // Must be set before bones, skins and animations are read. At 100 pixels per unit it is
        // 0.01, so a length of 50 becomes 0.5.
        m_scale = 1 / pixelsPerUnit;
        readAtlas(root["atlas"]);
        readBones(root["bones"]);
        readSlots(root["slots"]);
        readSkins(root["skins"]);
        // A second pass over the slots: skins need the slots to exist, while a slot's attachment
        // can be checked only once the skins are known.
        readSlotAttachments(root["slots"]);
        if (const auto animations = root.find("animations")) {
            readAnimations(*animations);
        }
    } catch (const SkeletonJsonNode::Refusal& refusal) {
        // m_inFile is empty unless the fault arose in the atlas file; then it names that file, as
        // the path is one within it.
        Log::error("Skeleton file '{}' refused: {}at {}: {}", m_path, m_inFile, refusal.path,
                   refusal.message);
        return nullptr;
    }
    return std::move(m_data);
}

// Unreadable text and malformed JSON become Refusals as well, so read() needs just one handler.
json SkeletonReader::parse(std::string_view path) const {
    const ResourceRead<std::string> text = m_resources.loadText(path);
    if (!text) {
        throw SkeletonJsonNode::Refusal{"/", fmt::format("'{}': {}", path, text.error())};
    }
    try {
        return json::parse(*text, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& error) {
        throw SkeletonJsonNode::Refusal{"/", fmt::format("malformed JSON ({})", error.what())};
    } catch (const json::out_of_range& error) {
        // A number too large for a double ("1e999").
        throw SkeletonJsonNode::Refusal{jsonFaultPath(*text),
                                        fmt::format("malformed JSON ({})", error.what())};
    }
}

std::string SkeletonReader::besideThis(std::string_view folder, std::string_view relative) {
    return folder.empty() ? std::string(relative) : fmt::format("{}/{}", folder, relative);
}

// Follows the skeleton file to its atlas and the atlas to its image, reading two members and
// checking nothing else. Any failure on the way gives nothing and logs nothing here, unlike
// read().
std::optional<std::string> SkeletonReader::atlasImageOf(const Resources& resources,
                                                        std::string_view path) {
    // The file beside `file` that its member `name` names.
    const auto named = [&resources](std::string_view file,
                                    const char* name) -> std::optional<std::string> {
        const ResourceRead<std::string> text = resources.loadText(file);
        if (!text) {
            return std::nullopt;
        }
        try {
            const json document = json::parse(*text, nullptr, true, /*ignore_comments=*/true);
            // find() is for objects; for another kind of document, end() makes the test below fail
            // as for a missing member.
            const auto member = document.is_object() ? document.find(name) : document.end();
            if (member == document.end() || !member->is_string()) {
                return std::nullopt;
            }
            // Relative to the file that holds the name, so the image is sought beside the atlas,
            // not beside the skeleton.
            return besideThis(folderOf(file), member->get<std::string>());
        } catch (const json::exception&) {
            return std::nullopt;
        }
    };
    const std::optional<std::string> atlas = named(path, "atlas");
    return atlas ? named(*atlas, "image") : std::nullopt;
}

// --- atlas ---

void SkeletonReader::readAtlas(const SkeletonJsonNode& reference) {
    const std::string atlasPath = besideThis(m_folder, reference.text());
    // Checked before m_inFile is set, because a missing atlas is a fault of the skeleton file's
    // own reference.
    if (!m_resources.find(atlasPath, std::array<std::string_view, 1>{".json"})) {
        reference.fail(fmt::format("there is no atlas '{}'", atlasPath));
    }
    m_inFile = fmt::format("its atlas '{}' ", atlasPath);
    const json document = parse(atlasPath);
    const SkeletonJsonNode atlas(document, "");
    atlas.expectObject({"image", "width", "height", "regions"});
    m_data->atlasWidth = atlas["width"].wholeNumber();
    m_data->atlasHeight = atlas["height"].wholeNumber();
    if (m_data->atlasWidth <= 0 || m_data->atlasHeight <= 0) {
        atlas.fail("the width and height must be above 0");
    }
    const SkeletonJsonNode image = atlas["image"];
    m_data->atlasImage = besideThis(folderOf(atlasPath), image.text());
    if (!m_resources.find(m_data->atlasImage, kImageExtensions)) {
        image.fail(fmt::format("there is no image '{}.png'", m_data->atlasImage));
    }
    for (const auto& [name, node] : atlas["regions"].members()) {
        node.expectObject({"x", "y", "width", "height"});
        AtlasRegion region{name, node["x"].wholeNumber(), node["y"].wholeNumber(),
                           node["width"].wholeNumber(), node["height"].wholeNumber()};
        // In an image 256 wide, a region at x = 200 may be 56 wide but not 57. An x of 300 leaves
        // -44, which any width exceeds, so it is refused too.
        if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 ||
            // Subtracted, not added: x + width could overflow past the check.
            region.width > m_data->atlasWidth - region.x ||
            region.height > m_data->atlasHeight - region.y) {
            node.fail("the region does not lie inside the image");
        }
        m_data->regions.push_back(std::move(region));
    }
    // A damaged picture refuses the skeleton as a missing one does: a cat without its
    // pictures would dance unseen.
    m_data->atlas = m_atlasPicture ? m_atlasPicture(m_data->atlasImage)
                                   : m_resources.load<Texture>(m_data->atlasImage);
    // A picture function given to the constructor replaces the resource load, but an empty result
    // from either is refused alike.
    if (!m_data->atlas) {
        image.fail(fmt::format("the image '{}' could not be loaded", m_data->atlasImage));
    }
    // The atlas file can cause no more refusals; later ones belong to the skeleton file again.
    m_inFile.clear();
    // The pieces depend on the picture's coverage, so they replace each region's default
    // whole-rectangle piece only after the image is loaded.
    for (AtlasRegion& region : m_data->regions) {
        region.pieces = m_data->atlas->coverage().pieces(
            {float(region.x), float(region.y), float(region.width), float(region.height)});
    }
}

// --- bones and slots ---

void SkeletonReader::readBones(const SkeletonJsonNode& bones) {
    // Bones are read in two passes, so a bone may name a parent listed after it. The first pass
    // fills bones in file order, which keeps nodes[i] and bones[i] the same bone for the second.
    const std::vector<SkeletonJsonNode> nodes = bones.elements();
    if (nodes.empty()) {
        bones.fail("a skeleton needs at least one bone");
    }
    for (const SkeletonJsonNode& node : nodes) {
        node.expectObject({"name", "parent", "length", "position", "rotation", "scale"});
        BoneData bone;
        bone.name = node["name"].text();
        // Lookups by name return the first match, so a second bone of the same name could never be
        // reached.
        if (m_data->findBone(bone.name) >= 0) {
            node["name"].fail(fmt::format("there are two bones named '{}'", bone.name));
        }
        bone.length = node.number("length", 0) * m_scale;
        bone.position = node.vec2("position", {0, 0}) * m_scale;
        bone.rotation = node.number("rotation", 0);
        // A ratio, so it is not multiplied by m_scale as the length and position are.
        bone.scale = node.vec2("scale", {1, 1}, /*uniform=*/true);
        m_data->bones.push_back(std::move(bone));
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::optional<SkeletonJsonNode> parent = nodes[i].find("parent");
        // A null parent means the same as none: the bone keeps -1 and is a root.
        if (parent && !parent->isNull()) {
            m_data->bones[i].parent = boneNamed(*parent);
        }
    }
    orderBones(nodes);
}

// Depth-first walk that adds a bone only after its parent. For hand, arm and root listed in that
// order, each the child of the next, visiting 0 leads to 1 and then 2, so boneOrder becomes 2, 1,
// 0.
void SkeletonReader::orderBones(const std::vector<SkeletonJsonNode>& bones) {
    enum class Mark { None, Visiting, Done };
    std::vector<Mark> marks(bones.size(), Mark::None);
    // A lambda cannot name itself, so it is passed in as self to recurse.
    auto visit = [&](auto&& self, int index) -> void {
        if (marks[std::size_t(index)] == Mark::Done) {
            return;
        }
        // Meeting a bone whose visit is still open means the parent chain has closed into a loop,
        // a bone that is its own parent included. Without this check the recursion would not end.
        if (marks[std::size_t(index)] == Mark::Visiting) {
            bones[std::size_t(index)]["parent"].fail(
                fmt::format("the parents of bone '{}' lead back to it",
                            m_data->bones[std::size_t(index)].name));
        }
        marks[std::size_t(index)] = Mark::Visiting;
        if (const int parent = m_data->bones[std::size_t(index)].parent; parent >= 0) {
            self(self, parent);
        }
        marks[std::size_t(index)] = Mark::Done;
        m_data->boneOrder.push_back(index);
    };
    for (std::size_t i = 0; i < bones.size(); ++i) {
        visit(visit, int(i));
    }
}

void SkeletonReader::readSlots(const SkeletonJsonNode& slots) {
    for (const SkeletonJsonNode& node : slots.elements()) {
        // "attachment" is accepted here but left for readSlotAttachments.
        node.expectObject({"name", "bone", "colour", "attachment"});
        SlotData slot;
        slot.name = node["name"].text();
        if (m_data->findSlot(slot.name) >= 0) {
            node["name"].fail(fmt::format("there are two slots named '{}'", slot.name));
        }
        slot.bone = boneNamed(node["bone"]);
        slot.colour = node.colour("colour", Color::white());
        m_data->slots.push_back(std::move(slot));
    }
}

void SkeletonReader::readSlotAttachments(const SkeletonJsonNode& slots) {
    const std::vector<SkeletonJsonNode> nodes = slots.elements();
    // readSlots stored one slot for each element, so node i and slot i belong together.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::optional<SkeletonJsonNode> attachment = nodes[i].find("attachment");
        if (attachment && !attachment->isNull()) {
            m_data->slots[i].attachment = attachmentFor(int(i), *attachment);
        }
    }
}

// --- skins ---

void SkeletonReader::readSkins(const SkeletonJsonNode& skins) {
    // Holds the first place for defaultSkin(), which needs a skin at the front even when the file
    // defines no "default".
    m_data->skins.emplace_back("default");
    for (const auto& [name, node] : skins.members()) {
        Skin skin = readSkin(name, node);
        if (name == "default") {
            // Members come in name order, so a skin "cat" is read before "default"; replacing the
            // front keeps the default first regardless.
            m_data->skins.front() = std::move(skin);
        } else {
            m_data->skins.push_back(std::move(skin));
        }
    }
}

Skin SkeletonReader::readSkin(std::string name, const SkeletonJsonNode& skin) {
    Skin out(std::move(name));
    for (const auto& [slotName, attachments] : skin.members()) {
        const int slot = m_data->findSlot(slotName);
        if (slot < 0) {
            attachments.fail(fmt::format("there is no slot named '{}'", slotName));
        }
        for (const auto& [attachmentName, node] : attachments.members()) {
            // Only the index of the name goes into the skin, so "hat" has one index in all skins
            // and a key can refer to it whichever skin is worn.
            out.add(slot, internAttachmentName(attachmentName),
                    readAttachment(attachmentName, node));
        }
    }
    return out;
}

// Works out the corners and texture coordinates once, at load, so that drawing has only to
// transform four points.
RegionAttachment SkeletonReader::readAttachment(const std::string& name,
                                                const SkeletonJsonNode& node) const {
    node.expectObject({"image", "offset", "rotation", "scale", "size", "colour"});
    const std::optional<SkeletonJsonNode> image = node.find("image");
    RegionAttachment attachment;
    attachment.name = name;
    // Without "image" the attachment's own name picks the region, and a refusal then points at the
    // attachment as a whole.
    attachment.region = regionNamed(image ? image->text() : name, image ? *image : node);
    attachment.colour = node.colour("colour", Color::white());
    const AtlasRegion& region = m_data->regions[std::size_t(attachment.region)];
    // Half the size, since corners lie either side of the centre. A 64 by 32 region at 100 pixels
    // per unit gives 0.32 and 0.16.
    const Vec2 size =
        node.vec2("size", Vec2(float(region.width), float(region.height))) * m_scale / 2.0f;
    const Affine2 place =
        Affine2::fromParts(node.vec2("offset", {0, 0}) * m_scale, node.number("rotation", 0),
                           node.vec2("scale", {1, 1}, /*uniform=*/true));
    attachment.corners = {place.apply({-size.x, -size.y}), place.apply({size.x, -size.y}),
                          place.apply({size.x, size.y}), place.apply({-size.x, size.y})};
    const float u0 = float(region.x) / float(m_data->atlasWidth);
    const float u1 = float(region.x + region.width) / float(m_data->atlasWidth);
    const float top = float(region.y) / float(m_data->atlasHeight);
    const float bottom = float(region.y + region.height) / float(m_data->atlasHeight);
    // Atlas rows count down from the top while corners start at the lower left, so the lower
    // corners take the larger v. A region at y = 0, 32 high in an atlas of 128, has top 0 and
    // bottom 0.25.
    attachment.uvs = {Vec2(u0, bottom), Vec2(u1, bottom), Vec2(u1, top), Vec2(u0, top)};
    return attachment;
}

// --- animations ---

void SkeletonReader::readAnimations(const SkeletonJsonNode& animations) {
    for (const auto& [name, node] : animations.members()) {
        m_data->animations.push_back(readAnimation(name, node));
    }
}

// Bones and slots that an animation names must exist already; a timeline for an unknown one is
// refused, not skipped.
Animation SkeletonReader::readAnimation(std::string name, const SkeletonJsonNode& node) const {
    node.expectObject({"bones", "slots", "events"});
    Animation animation;
    animation.name = std::move(name);
    if (const auto bones = node.find("bones")) {
        for (const auto& [boneName, timelines] : bones->members()) {
            const int bone = m_data->findBone(boneName);
            if (bone < 0) {
                timelines.fail(fmt::format("there is no bone named '{}'", boneName));
            }
            readBoneTimelines(animation, bone, timelines);
        }
    }
    if (const auto slots = node.find("slots")) {
        for (const auto& [slotName, timelines] : slots->members()) {
            const int slot = m_data->findSlot(slotName);
            if (slot < 0) {
                timelines.fail(fmt::format("there is no slot named '{}'", slotName));
            }
            readSlotTimelines(animation, slot, timelines);
        }
    }
    if (const auto events = node.find("events")) {
        readEvents(animation, *events);
    }
    // Has to come last, when all timelines and events are in.
    animation.duration = lastKeyTime(animation);
    return animation;
}

void SkeletonReader::readBoneTimelines(Animation& animation, int bone,
                                       const SkeletonJsonNode& node) const {
    node.expectObject({"rotation", "position", "scale"});
    if (const auto keys = node.find("rotation")) {
        animation.rotations.push_back(
            readKeys<float>(bone, *keys, [](const SkeletonJsonNode& v) { return v.number(); }));
    }
    if (const auto keys = node.find("position")) {
        // Positions are lengths and need m_scale; rotations and scales are stored as written.
        animation.positions.push_back(readKeys<Vec2>(
            bone, *keys, [this](const SkeletonJsonNode& v) { return v.vec2() * m_scale; }));
    }
    if (const auto keys = node.find("scale")) {
        animation.scales.push_back(readKeys<Vec2>(
            bone, *keys, [](const SkeletonJsonNode& v) { return v.vec2(/*uniform=*/true); }));
    }
}

void SkeletonReader::readSlotTimelines(Animation& animation, int slot,
                                       const SkeletonJsonNode& node) const {
    node.expectObject({"attachment", "colour"});
    if (const auto keys = node.find("colour")) {
        // Kept as Vec4, the value type the colour timelines are built with.
        animation.colours.push_back(readKeys<Vec4>(
            slot, *keys, [](const SkeletonJsonNode& v) { return toVec4(v.colour()); }));
    }
    if (const auto keys = node.find("attachment")) {
        AttachmentTimeline timeline;
        timeline.slot = slot;
        for (const SkeletonJsonNode& key : keys->elements()) {
            key.expectObject({"time", "name"});
            // times and attachments run in parallel, so every key must add one entry to each.
            timeline.times.push_back(
                readTime(key, timeline.times.empty() ? 0.0f : timeline.times.back()));
            const SkeletonJsonNode name = key["name"];
            // A null name is a key that shows nothing, stored as -1. The member itself must still
            // be present.
            timeline.attachments.push_back(name.isNull() ? -1 : attachmentFor(slot, name));
        }
        animation.attachments.push_back(std::move(timeline));
    }
}

void SkeletonReader::readEvents(Animation& animation, const SkeletonJsonNode& events) const {
    for (const SkeletonJsonNode& node : events.elements()) {
        node.expectObject({"time", "name"});
        const float time =
            readTime(node, animation.events.empty() ? 0.0f : animation.events.back().time);
        animation.events.push_back({time, node["name"].text()});
    }
}

// Shared by the bone and colour timelines: the target is a bone or slot index, and readValue turns
// a key's "value" into T, including any scaling.
template <class T, class Read>
Timeline<T> SkeletonReader::readKeys(int target, const SkeletonJsonNode& keys,
                                     Read readValue) const {
    Timeline<T> timeline;
    timeline.target = target;
    const std::vector<SkeletonJsonNode> nodes = keys.elements();
    // An empty list is refused here, so every timeline this returns has a key to take a value
    // from.
    if (nodes.empty()) {
        keys.fail("a timeline needs at least one key");
    }
    for (const SkeletonJsonNode& key : nodes) {
        key.expectObject({"time", "value", "curve"});
        const float time = readTime(key, timeline.keys.lastTime());
        timeline.keys.add(time, readValue(key["value"]), readCurve(key));
    }
    return timeline;
}

float SkeletonReader::readTime(const SkeletonJsonNode& key, float previous) const {
    const SkeletonJsonNode node = key["time"];
    const float time = node.number();
    if (time < 0) {
        node.fail("a time cannot be below 0");
    }
    // Equal times pass: 0.5 may follow 0.5, but 0.4 may not. The order matters because lastKeyTime
    // takes the last event and attachment key as the latest.
    if (time < previous) {
        node.fail(
            fmt::format("keys must be in time order, and this one comes before {}", previous));
    }
    return time;
}

// An absent curve means linear, but a null one is refused like any other unknown value.
Curve SkeletonReader::readCurve(const SkeletonJsonNode& key) const {
    const std::optional<SkeletonJsonNode> node = key.find("curve");
    if (!node) {
        return Curve::linear();
    }
    if (node->isString() && node->text() == "linear") {
        return Curve::linear();
    }
    if (node->isString() && node->text() == "stepped") {
        return Curve::stepped();
    }
    // Other kinds become an empty list and so reach the shared refusal below.
    const std::vector<SkeletonJsonNode> points =
        node->isArray() ? node->elements() : std::vector<SkeletonJsonNode>{};
    if (points.size() == 4) {
        const Vec2 first(points[0].number(), points[1].number());
        const Vec2 second(points[2].number(), points[3].number());
        // Only the x values are limited; y may leave 0 to 1. [0.25, 0, 0.75, 1] gives the points
        // (0.25, 0) and (0.75, 1).
        if (first.x >= 0 && first.x <= 1 && second.x >= 0 && second.x <= 1) {
            return Curve::bezier(first, second);
        }
    }
    node->fail("expected \"linear\", \"stepped\" or [x1, y1, x2, y2] with x1 and x2 in 0 to 1");
}

// --- names ---

int SkeletonReader::boneNamed(const SkeletonJsonNode& name) const {
    const std::string text = name.text();
    const int bone = m_data->findBone(text);
    if (bone < 0) {
        name.fail(fmt::format("there is no bone named '{}'", text));
    }
    return bone;
}

// A known name is not enough: some skin must have it for this very slot, so a hat defined only for
// the head is refused on a hand. An unknown name has index -1, matches no skin and gets the same
// refusal.
int SkeletonReader::attachmentFor(int slot, const SkeletonJsonNode& name) const {
    const std::string text = name.text();
    const int attachment = m_data->findAttachmentName(text);
    for (const Skin& skin : m_data->skins) {
        if (attachment >= 0 && skin.find(slot, attachment) != nullptr) {
            return attachment;
        }
    }
    name.fail(fmt::format("no skin has an attachment '{}' for slot '{}'", text,
                          m_data->slots[std::size_t(slot)].name));
}

// `where` is the node to blame, as the name may come from "image" or from the attachment's own
// key.
int SkeletonReader::regionNamed(const std::string& name, const SkeletonJsonNode& where) const {
    for (std::size_t i = 0; i < m_data->regions.size(); ++i) {
        if (m_data->regions[i].name == name) {
            return int(i);
        }
    }
    where.fail(fmt::format("the atlas has no region '{}'", name));
}

// Names are only ever appended, so indices already given out stay valid. The first "hat" gets 0
// and a later skin's "hat" gets 0 again.
int SkeletonReader::internAttachmentName(const std::string& name) {
    const int known = m_data->findAttachmentName(name);
    if (known >= 0) {
        return known;
    }
    m_data->attachmentNames.push_back(name);
    return int(m_data->attachmentNames.size()) - 1;
}

} // namespace engine
