/*
 * Hands the registry one component type per line, each as a template argument. Every game header
 * included here has one matching line in the function, so a new component takes two edits: its
 * include and its add. The includes are sorted by folder, while the calls are only loosely
 * grouped, so look a type up by name rather than by position. No component is made here and no
 * field is set.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AutoDestroyAudio.h"
#include "game/audio/AutoDestroyAudioObject.h"
#include "game/audio/MusicButton.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SceneMusic.h"
#include "game/camera/AdaptativeCameraLandscape.h"
#include "game/camera/AdaptativeCameraPortrait.h"
#include "game/camera/CameraEdgeWalls.h"
#include "game/camera/CameraRatio.h"
#include "game/camera/CameraResolution.h"
#include "game/camera/CameraShake.h"
#include "game/camera/FixedCameraRatio.h"
#include "game/camera/FollowCamera.h"
#include "game/camera/PixelDensityCamera.h"
#include "game/camera/ScaleWidthCamera.h"
#include "game/common/AnimateGameObject.h"
#include "game/common/AnimateUI.h"
#include "game/common/AutoDestroyParticleSystem.h"
#include "game/common/FixedSkeletonUtilityEyeConstraint.h"
#include "game/common/FollowFinger.h"
#include "game/common/FollowPoints.h"
#include "game/common/ObjectPooling.h"
#include "game/common/OnEnableEvent.h"
#include "game/common/Parallax.h"
#include "game/common/PooledParticleEffect.h"
#include "game/common/PoolOnTap.h"
#include "game/common/ScrollZoom.h"
#include "game/common/SenoidalAnimation.h"
#include "game/common/SetSortingLayer.h"
#include "game/common/SortingLayerUtility.h"
#include "game/common/TagsAndLayers.h"
#include "game/flow/ChangeScene.h"
#include "game/flow/CoveredChange.h"
#include "game/flow/FadeLocalTransition.h"
#include "game/flow/FadeTransition.h"
#include "game/flow/GameIconUI.h"
#include "game/flow/GameLoadingScreen.h"
#include "game/flow/GlobalBackButton.h"
#include "game/flow/Intro.h"
#include "game/flow/LoadIntro.h"
#include "game/flow/LoadScreen.h"
#include "game/flow/ModalAnimation.h"
#include "game/flow/OpenPanel.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SoundTransition.h"
#include "game/localisation/LanguageButton.h"
#include "game/localisation/LocalisedVoice.h"
#include "game/localisation/MultilanguageManager.h"
#include "game/localisation/MultilanguageText.h"
#include "game/minigame/CanvasBaseMinigames.h"
#include "game/minigame/DanceSounds.h"
#include "game/minigame/GameControllerMgRirovido.h"
#include "game/minigame/Gashapon.h"
#include "game/monetisation/Admob.h"
#include "game/monetisation/AdmobAds.h"
#include "game/monetisation/FirstGameFunnel.h"
#include "game/monetisation/MenuAds.h"
#include "game/monetisation/NoAdsButton.h"
#include "game/monetisation/ParentalControl.h"
#include "game/monetisation/ParentalGuard.h"
#include "game/monetisation/PelloraAds.h"
#include "game/monetisation/PrivacyPolicyText.h"
#include "game/monetisation/SecretSequence.h"
#include "game/touch/ButtonWorld.h"
#include "game/touch/DragGameObject.h"
#include "game/touch/TapGameObject.h"
#include "game/touch/TGOScaleAnimation.h"
#include "game/touch/ThrowOnRelease.h"
#include "game/touch/TouchButtonExtend.h"
#include "game/touch/TouchEvent.h"
#include "game/touch/TouchGameObject.h"
#include "game/touch/TouchGameObjectComplete.h"
#include "game/touch/TouchHandler.h"
#include "game/touch/TouchHandlerExtended.h"

namespace game {

// Call this once the engine exists and before a scene is instantiated, since
// SceneFile::instantiate() is given the same registry to work from. The scene-file fuzz target
// shows the order: it makes its lasting engine, passes Engine::components() here inside the
// initialiser of a static, and so registers once for the whole run however many inputs follow.
void registerGameComponents(engine::ComponentRegistry& registry) {
    registry.add<AnimateGameObject>();
    registry.add<AnimateUI>();
    registry.add<OnEnableEvent>();
    registry.add<AutoDestroyParticleSystem>();
    registry.add<FixedSkeletonUtilityEyeConstraint>();
    registry.add<FollowFinger>();
    registry.add<FollowPoints>();
    registry.add<ObjectPooling>();
    registry.add<Parallax>();
    registry.add<PoolOnTap>();
    registry.add<PooledParticleEffect>();
    registry.add<ScrollZoom>();
    registry.add<SenoidalAnimation>();
    registry.add<SetSortingLayer>();
    registry.add<SortingLayerUtility>();
    registry.add<TagsAndLayers>();
    registry.add<TouchHandler>();
    registry.add<TouchHandlerExtended>();
    registry.add<TouchGameObject>();
    registry.add<DragGameObject>();
    registry.add<TGOScaleAnimation>();
    registry.add<TapGameObject>();
    registry.add<TouchGameObjectComplete>();
    registry.add<TouchEvent>();
    registry.add<TouchButtonExtend>();
    registry.add<ButtonWorld>();
    registry.add<ThrowOnRelease>();
    registry.add<CameraEdgeWalls>();
    registry.add<DanceSounds>();
    registry.add<Gashapon>();
    registry.add<GameControllerMgRirovido>();
    registry.add<CanvasBaseMinigames>();
    registry.add<AdaptativeCameraLandscape>();
    registry.add<AdaptativeCameraPortrait>();
    registry.add<FixedCameraRatio>();
    registry.add<CameraResolution>();
    registry.add<CameraRatio>();
    registry.add<PixelDensityCamera>();
    registry.add<ScaleWidthCamera>();
    registry.add<FollowCamera>();
    registry.add<CameraShake>();
    registry.add<GameLoadingScreen>();
    registry.add<FadeTransition>();
    registry.add<FadeLocalTransition>();
    registry.add<CoveredChange>();
    registry.add<SoundTransition>();
    registry.add<ModalAnimation>();
    registry.add<OpenPanel>();
    registry.add<LoadScreen>();
    registry.add<LoadIntro>();
    registry.add<SceneLoader>();
    registry.add<ChangeScene>();
    registry.add<Intro>();
    // Not the only way to get this manager: the localisation fuzz target calls its static Init()
    // on an engine for which this function was not called.
    registry.add<MultilanguageManager>();
    registry.add<MultilanguageText>();
    registry.add<LanguageButton>();
    registry.add<LocalisedVoice>();
    // The first MusicManager to wake becomes the shared instance and outlives scene loads. A later
    // one destroys the whole object it sits on, so a scene should keep nothing else on that
    // object. It also expects an AudioSource beside it, whose clip becomes the default track.
    registry.add<MusicManager>();
    registry.add<SceneMusic>();
    // Its base class, SwitchButton, has no line in this list; only the derived type is added.
    registry.add<MusicButton>();
    // A scene supplies its clip through the field "audioClip", the name given in visitFields();
    // renaming that string would cut off the scenes that use it.
    registry.add<AutoDestroyAudio>();
    registry.add<PelloraAds>();
    // AutoDestroyAudio::start() adds this type from code, with addComponent. One placed directly
    // by a scene gets an audio source in awake() but no clip, and stays in the scene until
    // something calls Play() on it.
    registry.add<AutoDestroyAudioObject>();
    registry.add<ParentalControl>();
    registry.add<ParentalGuard>();
    registry.add<SecretSequence>();
    registry.add<NoAdsButton>();
    registry.add<PrivacyPolicyText>();
    registry.add<GameIconUI>();
    registry.add<GlobalBackButton>();
    registry.add<Admob>();
    registry.add<AdmobAds>();
    registry.add<MenuAds>();
    registry.add<FirstGameFunnel>();
}

} // namespace game
