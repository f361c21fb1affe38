/*
 * Ties a skeleton, its animation state and its draw list to one component. build makes them from
 * the asset and the chosen skin and animation; afterwards each advance moves the animations on and
 * poses again. pose is the one path here that writes bones and tells listeners, and it needs the
 * skeleton and state to exist. Being enabled adds the component to the skeleton system, and being
 * disabled removes it.
 */
#include "engine/skeleton/SkeletonComponent.h"

#include "engine/base/Service.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/QuadPieces.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {
namespace {

// The list ends at the highest track in use: tracks 0 and 2 give three names, the middle one
// empty.
std::vector<std::string> animationsPerTrack(const AnimationState& state) {
    std::vector<std::string> names;
    for (int track = 0; track < AnimationState::kMaxTracks; ++track) {
        if (const TrackEntry entry = state.current(track)) {
            names.resize(std::size_t(track) + 1);
            names.back() = entry.animation()->name;
        }
    }
    return names;
}

} // namespace

void SkeletonComponent::visitFields(FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("skeletonData", skeletonData);
    fields("tint", tint);
    fields("timeScale", timeScale);
    fields("skin", skin);
    fields("animation", animation);
    fields("loop", loop);
}

void SkeletonComponent::visitLiveState(LiveStateVisitor& live) const {
    Behaviour::visitLiveState(live);
    live("trackAnimations", m_state ? animationsPerTrack(*m_state) : std::vector<std::string>{});
}

void SkeletonComponent::visitOperations(OperationVisitor& operations) {
    Behaviour::visitOperations(operations);
    operations("setAnimation", [this](const std::string& name) { setAnimation(0, name, loop); });
    operations("setSkin", [this](const std::string& name) { setSkin(name); });
}

void SkeletonComponent::awake() {
    m_awake = true;
    build();
}

void SkeletonComponent::onEnable() {
    service<SkeletonSystem>().add(*this);
}

void SkeletonComponent::onDisable() {
    service<SkeletonSystem>().remove(*this);
}

void SkeletonComponent::setSkeletonData(AssetRef<SkeletonData> data) {
    skeletonData = std::move(data);
    // Before awake only the reference is stored, and awake then builds from it.
    if (m_awake) {
        build();
    }
}

void SkeletonComponent::build() {
    m_skeleton.reset();
    m_state.reset();
    m_drawList = {};
    if (!skeletonData) {
        return;
    }
    m_skeleton.emplace(skeletonData);
    m_state.emplace(skeletonData);
    if (!skin.empty()) {
        m_skeleton->setSkin(skin);
    }
    if (!animation.empty()) {
        m_state->setAnimation(0, animation, loop);
    }
    // Shows the starting pose at once rather than at the next advance.
    pose();
}

bool SkeletonComponent::hasSkeleton(std::string_view doing) const {
    if (!m_skeleton) {
        Log::error("{} on '{}' cannot {}: it has no skeleton data yet", type().name,
                   gameObject().name(), doing);
    }
    return m_skeleton.has_value();
}

TrackEntry SkeletonComponent::setAnimation(int track, std::string_view name, bool loopIt) {
    if (!hasSkeleton("play an animation")) {
        return {};
    }
    return m_state->setAnimation(track, name, loopIt);
}

bool SkeletonComponent::setSkin(std::string_view name) {
    if (!hasSkeleton("change its skin") || !m_skeleton->setSkin(name)) {
        return false;
    }
    skin = name;
    // The bones have not moved, so the draw list alone is rebuilt and onPosed is not fired.
    m_drawList.build(*m_skeleton, skeletonToWorld());
    return true;
}

void SkeletonComponent::advance(float seconds) {
    if (!m_skeleton) {
        return;
    }
    // Event handlers run in here, before the new pose is made, so they still see the previous one.
    m_state->update(seconds);
    pose();
}

void SkeletonComponent::pose() {
    m_skeleton->setTint(tint);
    // Without this reset, values the playing animations do not key would keep what an earlier
    // animation left.
    m_skeleton->setToSetupPose();
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransforms();
    m_drawList.build(*m_skeleton, skeletonToWorld());
    // Last, so that listeners such as bone followers read finished world transforms.
    onPosed();
}

Affine2 SkeletonComponent::skeletonToWorld() const {
    return Affine2::fromMatrix(transform().localToWorldMatrix());
}

void SkeletonComponent::appendTriangles(std::vector<WorldVertex>& vertices,
                                        std::vector<int>& indices) const {
    for (const SkeletonQuad& quad : drawList().quads()) {
        const auto& [lowerLeft, lowerRight, upperRight, upperLeft] = quad.corners;
        // The corners go from the upper left round to the lower left; uvs[3] and uvs[1] have the
        // same indices as upperLeft and lowerRight in `corners`.
        forEachPiece({upperLeft, upperRight, lowerRight, lowerLeft}, quad.uvs[3], quad.uvs[1],
                     skeletonData->regions[std::size_t(quad.region)].pieces,
                     [&](const QuadCorners& place, const QuadCorners& uvs) {
                         const int first = static_cast<int>(vertices.size());
                         for (std::size_t i = 0; i < place.size(); ++i) {
                             vertices.push_back({place[i], uvs[i], quad.colour});
                         }
                         // Two triangles sharing the 0-2 diagonal: with 8 vertices already
                         // present, the indices are 8, 9, 10 and 8, 10, 11.
                         for (int corner : {0, 1, 2, 0, 2, 3}) {
                             indices.push_back(first + corner);
                         }
                     });
    }
}

const std::shared_ptr<const Texture>& SkeletonComponent::atlas() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::shared_ptr<const Texture> none;
    return skeletonData ? skeletonData->atlas : none;
}

} // namespace engine
