// The prize capsule the machine delivers, and the cat inside it. In the show it wobbles to
// invite a tap; each tap swells it and raises its squeak, and the last of a random number of
// taps bursts it open: the halves fly apart, time freezes for a blink, the cat grows out as a
// silhouette, flashes into colour and dances in a coat that never repeats the previous one.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Sprite.h"
#include "game/minigame/DanceSounds.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class Transform;
} // namespace engine

namespace game {

class Gashapon : public engine::Behaviour {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    // Per colour index, in the order blue, green, orange, purple, red.
    std::vector<engine::AssetRef<engine::Sprite>> gashponColor;
    std::vector<engine::AssetRef<engine::Sprite>> gashponTop;

    // Its scene object sits under a parent whose scale the reveal animates.
    engine::Ref<engine::SkeletonAnimation> cat;
    std::array<std::string, 10> catSkins;
    std::array<std::string, 5> catAnimations;

    engine::Ref<engine::ParticleSystem> shineParticles;
    engine::Ref<engine::ParticleSystem> openParticles;
    engine::Ref<engine::ParticleSystem> particleScale;
    engine::Ref<engine::ParticleSystem> particletouch;
    engine::Ref<engine::ParticleSystem> particleShineOpen;

    Clip audioClipTouch;
    Clip audioClipOpen;
    Clip audioClipCat;
    Clip clipShowingCat;
    Clip clipFlash;
    // The clips of the cat's dances, which their sounds name by these fields.
    Clip clipCatKiss;
    Clip clipCatBall;
    Clip clipCatSalute;
    Clip clipCatClap;
    Clip clipCatShy;
    Clip clipWatch;
    Clip clipClap;
    Clip clipCatPlaying;
    Clip clipShaking;
    // The sounds of the cat's dances, each naming its dance.
    std::vector<engine::Ref<DanceSounds>> danceSounds;

    engine::Ref<engine::AudioSource> audio;

    Gashapon();

    void getColor(int color);
    // Small and upright in the machine, at `spot` when there is one.
    void putInMachine(const engine::Transform* spot);
    // Dropped out of the machine: shown, with its particles still, not yet tappable.
    void deliver();
    void firstZoom();
    // The show's invitation: it shines, wobbles and takes taps.
    void inviteTaps();
    // A tap on the capsule swells or opens it; a tap on the cat makes it mew.
    void touched(const engine::GameObject& hit);
    void touchGashapon();
    void setCatSkin(const std::string& skinSelected);
    void setCatAnimation(const std::string& animationName);
    void playAudioClip(const Clip& clip);
    void resetGashapon();
    void getRandomSequence();

    // Timed sequences, started by these names.
    engine::Sequence closeAnimation();
    engine::Sequence openAnimation();
    // The sounds of the dance of that name, for as long as it lasts.
    engine::Sequence AnimationSound(std::string AnimName);
    // The dance clip held by the field of that name ("clipClap"); none when no such field.
    const Clip* danceClip(std::string_view field) const;

    int totalTouches() const { return m_totalTouches; }
    int touchesCounter() const { return m_touchesCounter; }
    float increaseScale() const { return m_increaseScale; }
    const std::vector<int>& randomOrderCats() const { return m_randomOrderCats; }
    int skinCounter() const { return m_skinCounter; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    // The capsule whole, as it shows until it opens, or one of the halves it bursts into.
    enum class Piece { Whole, Top, Bottom };

    engine::Transform* piece(Piece which) const;
    engine::Transform* catParent() const;
    void setSprite(Piece which, engine::AssetRef<engine::Sprite> sprite) const;
    void swell();
    void open();
    void hideHalves() const;
    void punchRotation(int remaining, float angle);
    void oneShot(const Clip& clip, float volumeScale = 1) const;

    engine::Vec2 m_originPos{0, 0};
    float m_increaseScale = 0;
    float m_increasePitch = 0;
    int m_totalTouches = 0;
    int m_touchesCounter = 1;
    int m_skinCounter = 9;
    std::vector<int> m_randomOrderCats;
    // The coat that ended the last cycle, which the next may not begin with.
    std::optional<int> m_prevLast;
    engine::Vec2 m_topPos{0, 0};
    engine::Vec2 m_bottomPos{0, 0};
};

} // namespace game
