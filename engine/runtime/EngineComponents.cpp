/*
 * Enters the engine's built-in component classes into the registry it is handed, which is where
 * scene reading looks up the type name of each component entry. The Engine constructor runs it
 * before it makes the SceneManager, so the names are there before that manager can load a scene.
 * Since the first holder of a name keeps it, a game class registered later under one of these
 * names is refused.
 */
#include "engine/runtime/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void registerEngineComponents(ComponentRegistry& registry) {
    registry.add<Transform>();
    registry.add<ParticleSystem>();
    registry.add<Camera>();
    registry.add<SpriteRenderer>();
    registry.add<TextMesh>();
    registry.add<AudioSource>();
    registry.add<BoxCollider2D>();
    registry.add<CircleCollider2D>();
    registry.add<PolygonCollider2D>();
    registry.add<Rigidbody2D>();
    registry.add<SkeletonAnimation>();
    registry.add<SkeletonGraphic>();
    registry.add<BoneFollower>();
    // The namespace is no part of the key: ui::Image is entered as "Image", so a class of that
    // name outside ui would clash with it.
    registry.add<ui::RectTransform>();
    registry.add<ui::Canvas>();
    registry.add<ui::CanvasScaler>();
    registry.add<ui::Image>();
    registry.add<ui::Button>();
    registry.add<ui::ScrollRect>();
    registry.add<ui::Physics2DRaycaster>();
    registry.add<ui::Text>();
    registry.add<ui::GridLayoutGroup>();
    registry.add<ui::AspectRatioFitter>();
    registry.add<VideoPlayer>();
}

} // namespace engine
