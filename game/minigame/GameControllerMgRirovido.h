// The capsule machine's controller, the heart of the game. A game places three random holes
// and pops up their three figures; the child drags each figure into its hole, and the full
// machine's lever pulses. A tap on the lever or the paw turns the lever; when the machine is
// full the paw stirs, drops a capsule of this game's colour and the prize show begins, until
// the show's back button starts the next game.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/skeleton/TrackEntry.h"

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
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class AnimateGameObject;
class Gashapon;
class TouchHandler;

class GameControllerMgRirovido : public engine::Behaviour {
public:
    // How a dragged figure follows the finger: its pivot under the finger, or keeping the
    // offset it had when picked up.
    enum class DragType { Pivot = 0, Delta = 1 };

    using Clip = engine::AssetRef<engine::AudioClip>;
    template <class T> using Ref = engine::Ref<T>;

    // Entry k fits the hole that is child k of holesParent.
    std::vector<Ref<engine::Transform>> figuresObj;
    Ref<engine::Transform> holesParent;
    Ref<engine::Transform> figuresParent;
    // The first three children mark the hole spots and the figure spots.
    Ref<engine::Transform> holesPosParent;
    Ref<engine::Transform> figuresPosParent;
    DragType dragType = DragType::Pivot;

    Ref<engine::SkeletonAnimation> rirovidoMachine;
    Ref<engine::GameObject> circleBtn;
    Ref<Gashapon> gashapon;
    std::array<std::string, 5> colors;

    Ref<engine::SpriteRenderer> showBackground;
    Ref<engine::Transform> mask;
    Ref<engine::Transform> sparksParent;
    Ref<engine::Transform> glowParent;
    Ref<engine::GameObject> exitBtnMenu;
    Ref<engine::GameObject> exitBtnMachine;

    Ref<engine::AudioSource> audioforClips;
    Clip clipTouch;
    Clip clipBadPos;
    Clip clipSucces;
    Ref<engine::AudioSource> twistSound;
    Ref<engine::AudioSource> errorSound;
    Ref<engine::AudioSource> successSound;
    Ref<engine::AudioSource> plop;
    Ref<engine::AudioSource> audioGachapon;
    Ref<engine::AudioSource> audioMusic;
    Ref<engine::AudioSource> AudioMusic2;
    Ref<engine::AudioSource> audioMusic3;

    Ref<engine::ParticleSystem> shineParticles;
    std::vector<Ref<AnimateGameObject>> GlowsAnim;
    Ref<engine::GameObject> pawCollider;
    Ref<engine::Transform> originPosGashapon;

    GameControllerMgRirovido();

    void Init();
    void Exit();
    void Restart();
    void initRirovidoMachine();
    void getFiguresHoles();
    void getColorOfGashapons();
    void deactivateFigures();
    void onTouchBegan(int touchFingerId, engine::Vec2 touchPosition);
    void onTouchMoved(int touchFingerId, engine::Vec2 touchPosition);
    void onTouchEnded(int touchFingerId, engine::Vec2 touchPosition);
    void setFigure(engine::Transform& figurePos, engine::Vec2 originPos);
    engine::TrackEntry setAnimation(const std::string& name, bool isLoop);
    void enableTouch(bool touch);

    // Timed sequences, started and stopped by these names.
    engine::Sequence getFigures();
    engine::Sequence tapCircleBtn();
    engine::Sequence movePaw();
    engine::Sequence getGashapon();
    engine::Sequence showGashapon();
    engine::Sequence rotateShines();

    // The number a figure or hole carries in its name; none when the name holds no digit.
    static std::optional<int> numberInName(std::string_view name);

    const std::array<int, 3>& idFigures() const { return m_idFigures; }
    int figureCounter() const { return m_figureCounter; }
    bool isFull() const { return m_isFull; }
    engine::GameObject* draggedFigure() const { return m_draggedFigure.get(); }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void start() override;

private:
    bool isFigure(const engine::GameObject& object) const;
    void beginDrag(engine::GameObject& figure, engine::Vec2 touchPosition);
    bool dropInto(engine::Transform& figure, engine::Transform& hole);
    void turnLever();
    void killShowTweens();
    void placeFigures();

    std::array<Ref<engine::Transform>, 3> m_holesPosition;
    std::array<Ref<engine::Transform>, 3> m_figuresPosition;
    std::array<int, 3> m_idFigures{};
    std::vector<int> m_randomOrderHoles;
    std::vector<int> m_randomOrderPos;
    std::vector<int> m_randomOrderColors{0, 1, 2, 3, 4};
    Ref<TouchHandler> m_touchHandler;
    Ref<engine::GameObject> m_draggedFigure;
    engine::Vec2 m_touchDelta{0, 0};
    engine::Vec2 m_originPos{0, 0};
    int m_figureCounter = 0;
    bool m_isFull = false;
    int m_colorCounter = 4;
    engine::Vec3 m_originPosMask{0, 0, 0};
};

} // namespace game

template <> struct engine::EnumInfo<game::GameControllerMgRirovido::DragType> {
    static constexpr EnumMember members[] = {{"Pivot", 0}, {"Delta", 1}};
};
