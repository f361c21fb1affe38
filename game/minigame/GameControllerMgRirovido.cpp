/*
 * Runs one round after another of a drag-and-drop puzzle and the prize show that follows it. Init
 * sets a round up, the touch handlers move figures and count the placed ones, and the third one
 * sets m_isFull. From then on a chain of timed sequences takes over: tapCircleBtn starts
 * getGashapon, which starts showGashapon, which starts rotateShines. Exit must undo whatever the
 * chain had reached, since it can come at any point of it; Restart is Exit followed by Init. The
 * capsule itself is handled by Gashapon, which this code tells when to appear, zoom and take taps.
 */
#include "game/minigame/GameControllerMgRirovido.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/common/AnimateGameObject.h"
#include "game/common/Switches.h"
#include "game/common/Tools.h"
#include "game/minigame/Gashapon.h"
#include "game/touch/TouchHandler.h"

#include <algorithm>
#include <charconv>

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;
using engine::waitSeconds;

namespace {

// A drop counts for a hole within this distance of its centre, in world units.
constexpr float kDropDistance = 1.5f;
// A dragged figure is drawn above those at rest, so it does not slip behind them on its way.
constexpr int kDraggedOrder = 100;
constexpr int kRestingOrder = 30;

void setSortingOrder(const GameObject& object, int order) {
    if (auto* renderer = object.getComponent<engine::SpriteRenderer>()) {
        renderer->sortingOrder = order;
    }
}

// Sets the volume to `from` at once and fades it to `to`.
void fadeVolume(const engine::Ref<engine::AudioSource>& source, std::optional<float> from, float to,
                float seconds) {
    // Without a source there is nothing to fade. An empty `from` starts the fade at whatever
    // volume the source has now.
    if (!source) {
        return;
    }
    if (from) {
        source->volume = *from;
    }
    Tweens::to(*source, source->volume, to, seconds);
}

// Drops the depth, so that distances and drags are measured in the plane of the screen.
Vec2 flat(const Transform& transform) {
    return Vec2(transform.position());
}

} // namespace

// The index that picks a name here also picks the capsule's sprites in Gashapon::getColor, so both
// must list the colours in the same order. The names end up in the machine's drop animations.
GameControllerMgRirovido::GameControllerMgRirovido()
    : colors{"blue", "green", "orange", "purple", "red"} {}

void GameControllerMgRirovido::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("figuresObj", figuresObj);
    fields("holesParent", holesParent);
    fields("figuresParent", figuresParent);
    fields("holesPosParent", holesPosParent);
    fields("figuresPosParent", figuresPosParent);
    fields("dragType", dragType);
    fields("rirovidoMachine", rirovidoMachine);
    fields("circleBtn", circleBtn);
    fields("gashapon", gashapon);
    fields("showBackground", showBackground);
    fields("mask", mask);
    fields("sparksParent", sparksParent);
    fields("glowParent", glowParent);
    fields("exitBtnMenu", exitBtnMenu);
    fields("exitBtnMachine", exitBtnMachine);
    fields("audioforClips", audioforClips);
    fields("clipTouch", clipTouch);
    fields("clipBadPos", clipBadPos);
    fields("clipSucces", clipSucces);
    fields("twistSound", twistSound);
    fields("errorSound", errorSound);
    fields("successSound", successSound);
    fields("plop", plop);
    fields("audioGachapon", audioGachapon);
    fields("audioMusic", audioMusic);
    fields("AudioMusic2", AudioMusic2);
    fields("audioMusic3", audioMusic3);
    fields("shineParticles", shineParticles);
    fields("GlowsAnim", GlowsAnim);
    fields("pawCollider", pawCollider);
    fields("originPosGashapon", originPosGashapon);
}

void GameControllerMgRirovido::visitOperations(engine::OperationVisitor& ops) {
    ops("Init", [this] { Init(); });
    ops("Exit", [this] { Exit(); });
    ops("Restart", [this] { Restart(); });
    ops("enableTouch", [this](bool touch) { enableTouch(touch); });
}

// Keeps the first three markers of each kind. A missing one leaves its entry empty, and the hole
// or figure meant for it then stays where it is.
void GameControllerMgRirovido::awake() {
    for (int i = 0; i < 3; ++i) {
        if (holesPosParent && i < holesPosParent->childCount()) {
            m_holesPosition[i] = Ref<Transform>(holesPosParent->getChild(i));
        }
        if (figuresPosParent && i < figuresPosParent->childCount()) {
            m_figuresPosition[i] = Ref<Transform>(figuresPosParent->getChild(i));
        }
    }
}

// The touch handlers are attached once, here, and not in Init, which runs again for each new game
// and would add them a second time.
void GameControllerMgRirovido::start() {
    m_touchHandler = Ref<TouchHandler>(gameObject().getComponent<TouchHandler>());
    if (m_touchHandler) {
        m_touchHandler->touchBegan.add(this, &GameControllerMgRirovido::onTouchBegan);
        m_touchHandler->touchMoved.add(this, &GameControllerMgRirovido::onTouchMoved);
        m_touchHandler->touchEnded.add(this, &GameControllerMgRirovido::onTouchEnded);
    } else {
        engine::Log::error("GameControllerMgRirovido on '{}' needs a TouchHandler on its object",
                           gameObject().name());
    }
    Init();
}

void GameControllerMgRirovido::Init() {
    // Exit ends by switching this object off, so it has to come back on before the sequences below
    // are started.
    gameObject().setActive(true);
    setActive(exitBtnMenu, false);
    for (const Ref<AnimateGameObject>& glow : GlowsAnim) {
        if (glow) {
            glow->Play();
        }
    }
    // 4 is the last place in the colour order, so getColorOfGashapons below wraps to 0 and
    // shuffles: each game draws its colour from a fresh order.
    m_colorCounter = 4;
    m_isFull = false;
    m_figureCounter = 0;
    if (mask) {
        // Remembered before the show slides the mask to the centre; Exit puts it back here.
        m_originPosMask = mask->position();
    }
    initRirovidoMachine();
    if (gashapon) {
        gashapon->putInMachine(originPosGashapon.get());
    }
    setAnimation("idle-standby", true);
    if (shineParticles) {
        shineParticles->stop();
    }
    // getGashapon switches the paw off and tapCircleBtn the lever, and after a delivery neither
    // comes back on until this point.
    setActive(pawCollider, true);
    if (circleBtn) {
        setColliderEnabled(*circleBtn, true);
    }
    fadeVolume(audioMusic, 0.0f, 0.25f, 0.25f);
}

// Stops the sequences first, so that none of them can start a new tween or switch something on
// after the clean-up below.
void GameControllerMgRirovido::Exit() {
    stopAllSequences();
    for (const Ref<AnimateGameObject>& glow : GlowsAnim) {
        if (glow) {
            glow->Pause();
        }
    }
    // The capsule's opening freezes time for a moment. Leaving during that moment stops the
    // sequence that would set time going again, and the next game would stand still.
    engine::Engine::time().setTimeScale(1);
    deactivateFigures();
    if (gashapon) {
        gashapon->resetGashapon();
    }
    killShowTweens();
    if (mask) {
        // Comes after killShowTweens, or a slide still running would move the mask away again.
        mask->setPosition(m_originPosMask);
    }
    setActive(glowParent, false);
    setActive(sparksParent, false);
    setActive(showBackground, false);
    setActive(exitBtnMachine, false);
    setActive(exitBtnMenu, true);
    gameObject().setActive(false);
}

// The show's slides and flashes outlive deactivation: one still running would carry the mask
// back into the next game.
void GameControllerMgRirovido::killShowTweens() {
    for (const Ref<Transform>& shown : {mask, glowParent, sparksParent}) {
        if (shown) {
            Tweens::kill(*shown);
        }
    }
    if (sparksParent) {
        // Each spark is scaled by a tween of its own, which killing the parent's tweens does not
        // cover.
        for (Transform* spark : sparksParent->children()) {
            Tweens::kill(*spark);
        }
    }
}

// Exit shows the menu's exit button and switches this object off; Init reverses both, so the two
// must run in this order.
void GameControllerMgRirovido::Restart() {
    Exit();
    Init();
}

// getFigures reads the ids that getFiguresHoles has drawn, so the holes come first.
void GameControllerMgRirovido::initRirovidoMachine() {
    getFiguresHoles();
    getColorOfGashapons();
    startSequence("getFigures", getFigures());
}

// Draws three holes and deals them out over the spots in random order, so a hole's place does not
// give away its figure. The holes are counted as the children of holesParent, so figures placed
// there in the last game must have been taken back before this runs.
void GameControllerMgRirovido::getFiguresHoles() {
    if (!holesParent || !figuresPosParent) {
        engine::Log::error("GameControllerMgRirovido on '{}' has no holes or figure spots",
                           gameObject().name());
        return;
    }
    m_randomOrderHoles = Tools::GenerateConsecutiveNumbers(0, holesParent->childCount());
    Tools::ShuffleNumbers(m_randomOrderHoles);
    m_randomOrderPos = Tools::GenerateConsecutiveNumbers(0, figuresPosParent->childCount());
    Tools::ShuffleNumbers(m_randomOrderPos);
    if (m_randomOrderHoles.size() < 3 || m_randomOrderPos.size() < 3) {
        engine::Log::error("GameControllerMgRirovido on '{}' needs three holes and three spots",
                           gameObject().name());
        return;
    }
    for (int i = 0; i < 3; ++i) {
        // With hole order {4, 0, 2} and spot order {2, 0, 1}, hole 4 goes to spot 2, hole 0 to
        // spot 0 and hole 2 to spot 1; the figures are then 4, 0 and 2.
        m_idFigures[i] = m_randomOrderHoles[i];
        Transform* hole = holesParent->getChild(m_randomOrderHoles[i]);
        hole->gameObject().setActive(true);
        if (const Ref<Transform>& spot = m_holesPosition[m_randomOrderPos[i]]) {
            hole->setPosition(spot->position());
        }
    }
}

// Walks through a shuffled order of the five colours and shuffles again once it is used up:
// counter 3 goes on to 4, and 4 goes back to 0 with a new order.
void GameControllerMgRirovido::getColorOfGashapons() {
    const int previous = m_colorCounter;
    m_colorCounter = previous + 1;
    if (previous == 4) {
        m_colorCounter = 0;
        Tools::ShuffleNumbers(m_randomOrderColors);
    }
    if (gashapon) {
        gashapon->getColor(m_randomOrderColors[m_colorCounter]);
    }
}

// Pops the three figures up one after another, at the figure spots in their plain order, and lets
// them be picked up only when all are out.
engine::Sequence GameControllerMgRirovido::getFigures() {
    if (plop) {
        plop->pitch = 1;
        plop->volume = 0.3f;
    }
    // Figures still sitting among the holes go back under their own parent before they are shown.
    placeFigures();
    std::array<Transform*, 3> shown{};
    for (int i = 0; i < 3; ++i) {
        if (m_idFigures[i] >= static_cast<int>(figuresObj.size()) || !figuresObj[m_idFigures[i]]) {
            engine::Log::error("GameControllerMgRirovido on '{}' has no figure {}",
                               gameObject().name(), m_idFigures[i]);
            co_return;
        }
        Transform& figure = *figuresObj[m_idFigures[i]];
        shown[i] = &figure;
        figure.setLocalScale(Vec3(0));
        figure.gameObject().setActive(true);
        if (m_figuresPosition[i]) {
            figure.setPosition(m_figuresPosition[i]->position());
        }
        Tweens::scale(figure, 1, 0.25f);
        if (plop) {
            // The pitch climbs with each figure: 1.25, 1.5, 1.75.
            plop->pitch += 0.25f;
            plop->play();
        }
        // Shorter than the 0.25 seconds a figure takes to grow, so the next one starts before the
        // last has finished.
        co_await waitSeconds(0.2);
    }
    for (Transform* figure : shown) {
        // dropInto took the collider from the figures it placed; this gives it back for the new
        // game.
        setColliderEnabled(figure->gameObject(), true);
    }
}

void GameControllerMgRirovido::placeFigures() {
    for (const Ref<Transform>& figure : figuresObj) {
        if (figure && figuresParent) {
            figure->setParent(figuresParent.get());
        }
    }
}

// Takes the figures back first, which leaves only the holes under holesParent. getFiguresHoles
// relies on that when it next counts them.
void GameControllerMgRirovido::deactivateFigures() {
    placeFigures();
    for (const Ref<Transform>& parent : {figuresParent, holesParent}) {
        if (parent) {
            for (Transform* child : parent->children()) {
                child->gameObject().setActive(false);
            }
        }
    }
}

void GameControllerMgRirovido::onTouchBegan(int, Vec2 touchPosition) {
    // The figure stays remembered after the finger lifts, so each new touch forgets it first;
    // otherwise a touch on empty ground would drag the last figure along.
    m_draggedFigure = {};
    const engine::RaycastHit2D touchOn = engine::Engine::physics().raycast(touchPosition, {0, 0});
    if (!touchOn) {
        return;
    }
    GameObject& hit = *touchOn.gameObject;
    if (isFigure(hit)) {
        beginDrag(hit, touchPosition);
    } else if (&hit == circleBtn.get() || &hit == pawCollider.get()) {
        // The paw still takes taps while the lever turns, so a further tap begins both sequences
        // afresh instead of running them twice side by side.
        restartSequence("movePaw", movePaw());
        restartSequence("tapCircleBtn", tapCircleBtn());
    } else if (&hit == exitBtnMachine.get()) {
        Restart();
    } else if (gashapon) {
        gashapon->touched(hit);
    }
}

// Compares addresses, not names. An empty entry matches nothing, as an object's transform has an
// address.
bool GameControllerMgRirovido::isFigure(const GameObject& object) const {
    return std::any_of(
        figuresObj.begin(), figuresObj.end(),
        [&object](const Ref<Transform>& figure) { return figure.get() == &object.transform(); });
}

void GameControllerMgRirovido::beginDrag(GameObject& figure, Vec2 touchPosition) {
    m_draggedFigure = Ref<GameObject>(&figure);
    setSortingOrder(figure, kDraggedOrder);
    figure.transform().setLocalScale(Vec3(1.2f));
    if (audioforClips && clipTouch) {
        audioforClips->playOneShot(clipTouch);
    }
    // Where the figure returns to when it is let go away from its hole.
    m_originPos = flat(figure.transform());
    if (dragType == DragType::Delta) {
        // A figure at (2, 1) picked up at (2.5, 1.25) gives (-0.5, -0.25); with the finger at (4,
        // 3) it is then drawn at (3.5, 2.75).
        m_touchDelta = m_originPos - touchPosition;
    }
}

void GameControllerMgRirovido::onTouchMoved(int, Vec2 touchPosition) {
    if (!m_draggedFigure) {
        return;
    }
    Vec2 position = touchPosition;
    if (dragType == DragType::Delta) {
        position += m_touchDelta;
    }
    m_draggedFigure->transform().setPosition({position.x, position.y, 0});
}

void GameControllerMgRirovido::onTouchEnded(int, Vec2) {
    if (!m_draggedFigure) {
        return;
    }
    // setFigure decides where the figure ends up; the drawing order goes back to resting whether
    // or not it found its hole.
    setFigure(m_draggedFigure->transform(), m_originPos);
    setSortingOrder(*m_draggedFigure, kRestingOrder);
}

// Joins all digits of the name into one number, wherever they stand: "hole07" gives 7, but
// "figure3 (1)" gives 31. A number too large for an int gives none.
std::optional<int> GameControllerMgRirovido::numberInName(std::string_view name) {
    std::string digits;
    for (char c : name) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

// Offers the figure to this game's three holes until one takes it, and sends it back to originPos
// when none does.
void GameControllerMgRirovido::setFigure(Transform& figurePos, Vec2 originPos) {
    bool placed = false;
    for (int j = 0; j < 3 && j < static_cast<int>(m_randomOrderHoles.size()) && !placed; ++j) {
        placed = dropInto(figurePos, *holesParent->getChild(m_randomOrderHoles[j]));
    }
    // Back to 0 at once, so the machine is declared full a single time and a later drop does not
    // set off the pulse again.
    if (m_figureCounter == 3) {
        m_figureCounter = 0;
        if (circleBtn) {
            if (auto* pulse = circleBtn->getComponent<AnimateGameObject>()) {
                pulse->Play();
            }
        }
        if (shineParticles) {
            shineParticles->play();
        }
        m_isFull = true;
    }
    if (!placed) {
        figurePos.setPosition({originPos.x, originPos.y, 0});
        // Undoes the enlargement of beginDrag; a placed figure gets its size from dropInto
        // instead.
        if (m_draggedFigure) {
            m_draggedFigure->transform().setLocalScale(Vec3(1));
        }
        if (audioforClips && clipBadPos) {
            audioforClips->playOneShot(clipBadPos);
        }
    }
}

// Puts the figure into the hole when it is near enough and carries the hole's number.
bool GameControllerMgRirovido::dropInto(Transform& figure, Transform& hole) {
    // Exactly 1.5 still counts. From a hole at (0, 0), a figure at (1, 1) is about 1.41 away and
    // near enough, while one at (1.2, 1.2) is about 1.7 away and is not.
    if (glm::distance(flat(hole), flat(figure)) > kDropDistance) {
        return false;
    }
    const std::optional<int> holeNumber = numberInName(hole.gameObject().name());
    // The hole's number is tested by itself first, because two names without digits would
    // otherwise compare equal and match.
    if (!holeNumber || holeNumber != numberInName(figure.gameObject().name())) {
        return false;
    }
    if (figure.childCount() > 0) {
        if (auto* burst = figure.getChild(0)->gameObject().getComponent<engine::ParticleSystem>()) {
            burst->play();
        }
    }
    figure.setLocalScale(Vec3(0.65f));
    figure.setPosition(hole.position());
    // A placed figure can no longer be picked up, so it is not counted twice.
    setColliderEnabled(figure.gameObject(), false);
    // From here on the figure is one of holesParent's children, until placeFigures takes it back.
    figure.setParent(holesParent.get());
    ++m_figureCounter;
    if (plop) {
        plop->pitch = 1.75f;
        plop->volume = 1;
        plop->play();
    }
    if (audioforClips && clipSucces) {
        audioforClips->playOneShot(clipSucces, 0.4f);
    }
    return true;
}

// Plays on track 0, so each animation takes the place of the one before. Without a machine it logs
// and returns an empty entry.
engine::TrackEntry GameControllerMgRirovido::setAnimation(const std::string& name, bool isLoop) {
    if (!rirovidoMachine) {
        engine::Log::error("GameControllerMgRirovido on '{}' has no machine to play '{}' on",
                           gameObject().name(), name);
        return {};
    }
    return rirovidoMachine->setAnimation(0, name, isLoop);
}

void GameControllerMgRirovido::enableTouch(bool touch) {
    if (m_touchHandler) {
        m_touchHandler->setEnabled(touch);
    }
}

engine::Sequence GameControllerMgRirovido::tapCircleBtn() {
    if (!circleBtn) {
        co_return;
    }
    Transform& lever = circleBtn->transform();
    // Keeps the lever from being tapped again while it turns.
    setColliderEnabled(*circleBtn, false);
    if (shineParticles) {
        shineParticles->stop();
    }
    if (auto* pulse = circleBtn->getComponent<AnimateGameObject>()) {
        pulse->Pause();
    }
    lever.setLocalScale(Vec3(1));
    turnLever();
    play(twistSound);
    // Covers the lever's longest movement: 0.5 seconds for the half turn and 0.2 for springing
    // back.
    co_await waitSeconds(0.7);

    if (twistSound) {
        twistSound->stop();
    }
    if (m_isFull) {
        startSequence("getGashapon", getGashapon());
        // One full machine gives one capsule. The lever's collider stays off on this path until
        // the next Init.
        m_isFull = false;
    } else {
        play(errorSound);
        setColliderEnabled(*circleBtn, true);
    }
    // A whole turn ends at 360 degrees; back at 0 the next turn starts from the same place.
    lever.setLocalEulerAngles({0, 0, 0});
}

// A full machine's lever makes a whole turn; otherwise it turns half way and springs back.
void GameControllerMgRirovido::turnLever() {
    Transform& lever = circleBtn->transform();
    if (m_isFull) {
        // 360 degrees is the same direction as 0, so the lever needs the mode that really travels
        // the whole way round.
        Tweens::localRotate(lever, {0, 0, 360}, 0.5f, engine::RotateMode::FastBeyond360);
        setColliderEnabled(*circleBtn, false);
        return;
    }
    Tweens::localRotate(lever, {0, 0, 180}, 0.5f).onComplete([this] {
        // The button is looked up again because it may be gone by the time the half turn ends.
        if (circleBtn) {
            Tweens::localRotate(circleBtn->transform(), {0, 0, 0}, 0.2f);
        }
    });
}

engine::Sequence GameControllerMgRirovido::movePaw() {
    const engine::TrackEntry wave = setAnimation("idle-move-hand", false);
    co_await wave.complete();
    setAnimation("idle-standby", true);
}

// The stirring, the drop and the capsule's appearance follow one another, each waiting for the
// animation before it to complete, so the capsule shows up only when the machine has dropped it.
engine::Sequence GameControllerMgRirovido::getGashapon() {
    setActive(pawCollider, false);
    play(audioGachapon);
    const engine::TrackEntry stir = setAnimation("idle-move-gashapons-loop", false);
    co_await stir.complete();

    play(successSound);
    // With colour order {3, 0, ...} and counter 0 this plays "idle-drop-gift-purple", and the
    // capsule wears its sprites number 3.
    const engine::TrackEntry drop =
        setAnimation("idle-drop-gift-" + colors[m_randomOrderColors[m_colorCounter]], false);
    co_await drop.complete();

    setAnimation("idle-standby", true);
    if (gashapon) {
        gashapon->deliver();
    }
    co_await waitSeconds(0.5);
    startSequence("showGashapon", showGashapon());
}

// Gives the capsule's zoom one second to finish, then brings in the backdrop, the glow and the
// sparks together and opens the capsule to taps.
engine::Sequence GameControllerMgRirovido::showGashapon() {
    if (gashapon) {
        gashapon->firstZoom();
    }
    // Fades from the volume the music has now, as its opening fade need not have been the last
    // change to it.
    fadeVolume(audioMusic, std::nullopt, 0, 1);
    fadeVolume(AudioMusic2, 0.0f, 0.5f, 0.5f);
    play(AudioMusic2);
    co_await waitSeconds(1);

    if (showBackground) {
        engine::SpriteRenderer& backdrop = *showBackground;
        backdrop.gameObject().setActive(true);
        // Fades the backdrop from its present colour to a pale green in one second, reading and
        // writing the colour through the renderer itself.
        Tweens::color(
            backdrop, [&backdrop] { return backdrop.color; },
            [&backdrop](engine::Color c) { backdrop.color = c; },
            engine::Color{219 / 255.0f, 233 / 255.0f, 155 / 255.0f, 1}, 1);
    }
    if (glowParent) {
        glowParent->gameObject().setActive(true);
        glowParent->setLocalScale(Vec3(0));
    }
    setActive(sparksParent, true);
    setActive(exitBtnMachine, true);
    setActive(exitBtnMenu, false);
    if (mask) {
        Tweens::move(*mask, {0, 0, 0}, 0.5f);
    }
    if (sparksParent) {
        Tweens::scale(*sparksParent, 1, 0.5f);
    }
    if (glowParent) {
        Tweens::scale(*glowParent, 1, 0.5f);
    }
    startSequence("rotateShines", rotateShines());
    if (gashapon) {
        // Waits for the zoom to be over, since a tap kills the capsule's tweens and would cut it
        // short.
        gashapon->inviteTaps();
    }
    co_await waitSeconds(0.5);

    fadeVolume(audioMusic3, 0.0f, 0.25f, 0.5f);
    play(audioMusic3);
}

// Runs until Exit stops it. One round lasts 0.75 seconds: the sparks grow for 0.5 and shrink for
// 0.25.
engine::Sequence GameControllerMgRirovido::rotateShines() {
    if (!glowParent || !sparksParent) {
        co_return;
    }
    float angleShine = glowParent->localEulerAngles().z;
    float secs = 1;
    for (;;) {
        const float turn = engine::Engine::random().range(-180.0f, 180.0f);
        sparksParent->setEulerAngles({0, 0, turn});
        // Starting from angle 0 the glow is sent to 15, 30, 45 degrees in 1.5, 2, 2.5 seconds.
        // Each turn lasts longer than a round, so the next begins before it is done and the glow
        // does not come to rest.
        Tweens::localRotate(*glowParent, {0, 0, angleShine + 15}, secs + 0.5f);
        angleShine += 15;
        secs += 0.5f;
        for (Transform* spark : sparksParent->children()) {
            Tweens::scale(*spark, 1, 0.5f);
        }
        co_await waitSeconds(0.5);
        for (Transform* spark : sparksParent->children()) {
            Tweens::scale(*spark, 0, 0.25f);
        }
        co_await waitSeconds(0.25);
    }
}

} // namespace game
