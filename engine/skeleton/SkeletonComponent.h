// What a world skeleton and a UI skeleton share: the scene fields, the skeleton and its
// animation state made from the data, the per-frame advance and the draw list. The two
// component classes add only where and how they are drawn.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/render/Triangles.h"
#include "engine/resources/Asset.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDrawList.h"
#include "engine/skeleton/TrackEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

class SkeletonComponent : public Behaviour {
public:
    AssetRef<SkeletonData> skeletonData;
    // Multiplies every slot's and attachment's colour.
    Color tint;
    // Stretches the frame's scaled time for this skeleton alone.
    float timeScale = 1;
    // Shown from the start; empty for the default skin.
    std::string skin;
    // Played on track 0 from the start, looping when `loop` is set; empty for none.
    std::string animation;
    bool loop = true;

    void visitFields(FieldVisitor& fields) override;
    // "trackAnimations": the animation each track plays now, up to the last track playing
    // one; "" for a track between that plays nothing.
    void visitLiveState(LiveStateVisitor& live) const override;
    void visitOperations(OperationVisitor& operations) override;

    // Null until the component has woken with skeleton data.
    Skeleton* skeleton() { return m_skeleton ? &*m_skeleton : nullptr; }
    const Skeleton* skeleton() const { return m_skeleton ? &*m_skeleton : nullptr; }
    AnimationState* animationState() { return m_state ? &*m_state : nullptr; }

    // Shown from the next advance (an advance of 0 s will do). Logged and an entry that plays
    // nothing for an unknown name, or before there is a skeleton.
    TrackEntry setAnimation(int track, std::string_view name, bool loop);
    // Shows the skin's attachments at once; logged and nothing changes for an unknown name.
    bool setSkin(std::string_view name);
    // Starts afresh from the new data's setup pose, with `skin` and `animation`.
    void setSkeletonData(AssetRef<SkeletonData> data);

    // Moves the animation on, poses the skeleton, rebuilds the draw list and raises onPosed.
    void advance(float seconds);
    const SkeletonDrawList& drawList() const { return m_drawList; }
    // The current pose as textured triangles in world space, appended: two per painted piece
    // of each attachment's atlas region.
    void appendTriangles(std::vector<WorldVertex>& vertices, std::vector<int>& indices) const;
    // The data's atlas image; none without data or when the image could not be read.
    const std::shared_ptr<const Texture>& atlas() const;
    // Maps skeleton space to world space.
    virtual Affine2 skeletonToWorld() const;

    // After every pose, for what follows bones.
    Event<> onPosed;

protected:
    SkeletonComponent() = default;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void build();
    // Setup pose, then the tracks; then world transforms, the draw list and onPosed.
    void pose();
    bool hasSkeleton(std::string_view doing) const;

    std::optional<Skeleton> m_skeleton;
    std::optional<AnimationState> m_state;
    SkeletonDrawList m_drawList;
    bool m_awake = false;
};

} // namespace engine
