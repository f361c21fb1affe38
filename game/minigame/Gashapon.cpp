/*
 * Carries the prize capsule from its place in the machine to the dancing cat inside it. A game
 * calls getColor and putInMachine, then deliver, firstZoom and inviteTaps in that order, and
 * passes touches to touched. Each tap swells the capsule until the counter reaches the number
 * drawn in getColor; then open picks a cat and openAnimation parts the halves, reveals it and
 * starts its dance with sounds. The wobble, the opening and the sounds are sequences, while the
 * movements are tweens, so both have to be stopped when the capsule is interrupted. resetGashapon
 * does that and stores it for the next game.
 */
#include "game/minigame/Gashapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/common/Switches.h"
#include "game/common/Tools.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game {

using engine::Tweens;
using engine::Vec3;
using engine::waitRealSeconds;
using engine::waitSeconds;

namespace {

// The capsule's size while it waits in the machine, and its size in the show, to which each swell
// returns.
constexpr float kStoredScale = 0.4f;
constexpr float kShowScale = 1.5f;

Vec3 flat(engine::Vec2 at) {
    return {at.x, at.y, 0};
}

// The clips a dance's sounds may name, by the fields the scene sets them in.
constexpr std::array<std::pair<std::string_view, Gashapon::Clip Gashapon::*>, 8> kDanceClips{{
    {"clipCatKiss", &Gashapon::clipCatKiss},
    {"clipCatBall", &Gashapon::clipCatBall},
    {"clipCatSalute", &Gashapon::clipCatSalute},
    {"clipCatClap", &Gashapon::clipCatClap},
    {"clipCatShy", &Gashapon::clipCatShy},
    {"clipWatch", &Gashapon::clipWatch},
    {"clipClap", &Gashapon::clipClap},
    {"clipCatPlaying", &Gashapon::clipCatPlaying},
}};

} // namespace

// The skins are used with "cat-" in front and the animations with "idle-"; the bare animation name
// also finds the matching DanceSounds.
Gashapon::Gashapon()
    : catSkins{"black", "blue", "dark-blue", "dark-brown", "dark-orange",
               "green", "grey", "orange",    "pink",       "white-brown"},
      catAnimations{"clap", "kiss", "play-ball", "salute", "shy"} {}

void Gashapon::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("gashponColor", gashponColor);
    fields("gashponTop", gashponTop);
    fields("cat", cat);
    fields("shineParticles", shineParticles);
    fields("openParticles", openParticles);
    fields("particleScale", particleScale);
    fields("particletouch", particletouch);
    fields("particleShineOpen", particleShineOpen);
    fields("audioClipTouch", audioClipTouch);
    fields("audioClipOpen", audioClipOpen);
    fields("audioClipCat", audioClipCat);
    fields("clipShowingCat", clipShowingCat);
    fields("clipFlash", clipFlash);
    // The same table serves danceClip, so a clip is found there under exactly the name the scene
    // sets it by.
    for (const auto& [name, clip] : kDanceClips) {
        fields(name, this->*clip);
    }
    fields("clipShaking", clipShaking);
    fields("danceSounds", danceSounds);
}

void Gashapon::visitOperations(engine::OperationVisitor& ops) {
    ops("touchGashapon", [this] { touchGashapon(); });
    ops("resetGashapon", [this] { resetGashapon(); });
    ops("firstZoom", [this] { firstZoom(); });
    ops("getColor", [this](int color) { getColor(color); });
    ops("playAudioClip", [this](const std::string& path) {
        playAudioClip(engine::Engine::resources().load<engine::AudioClip>(path));
    });
}

void Gashapon::start() {
    audio = engine::Ref<engine::AudioSource>(gameObject().getComponent<engine::AudioSource>());
    // The places of the capsule and its halves are remembered while untouched: resetGashapon and
    // openAnimation go back to them.
    m_originPos = engine::Vec2(transform().position());
    m_prevLast.reset();
    // Stands on the last skin, so the first opening wraps to 0 and draws an order; until then
    // there is none to read from.
    m_skinCounter = static_cast<int>(catSkins.size()) - 1;
    const engine::Transform* top = piece(Piece::Top);
    const engine::Transform* bottom = piece(Piece::Bottom);
    if (top != nullptr && bottom != nullptr) {
        m_topPos = engine::Vec2(top->localPosition());
        m_bottomPos = engine::Vec2(bottom->localPosition());
    }
    transform().setLocalScale(Vec3(kStoredScale));
    stop(shineParticles);
    stop(openParticles);
}

// The halves are found by their order among the children, top first. A missing one is logged and
// gives null, which callers have to check.
engine::Transform* Gashapon::piece(Piece which) const {
    if (which == Piece::Whole) {
        return &transform();
    }
    const int index = which == Piece::Top ? 0 : 1;
    if (transform().childCount() <= index) {
        engine::Log::error("Gashapon '{}' needs its top and bottom halves as children 0 and 1",
                           gameObject().name());
        return nullptr;
    }
    return transform().getChild(index);
}

// The cat is hidden and grown by the scale of its parent, so its own scale is left alone.
engine::Transform* Gashapon::catParent() const {
    return cat ? cat->transform().parent() : nullptr;
}

void Gashapon::setSprite(Piece which, engine::AssetRef<engine::Sprite> sprite) const {
    const engine::Transform* shown = piece(which);
    if (shown == nullptr) {
        return;
    }
    if (auto* renderer = shown->gameObject().getComponent<engine::SpriteRenderer>()) {
        renderer->sprite = std::move(sprite);
    }
}

// Without a source or a clip this is silent, so callers need not check either.
void Gashapon::oneShot(const Clip& clip, float volumeScale) const {
    if (audio && clip) {
        audio->playOneShot(clip, volumeScale);
    }
}

void Gashapon::playAudioClip(const Clip& clip) {
    oneShot(clip);
}

void Gashapon::getColor(int color) {
    // A colour needs both a whole and a top sprite, so the shorter list sets the limit. A colour
    // out of range keeps the old sprites, but the taps below are drawn all the same.
    const auto colours = static_cast<int>(std::min(gashponColor.size(), gashponTop.size()));
    if (color < 0 || color >= colours) {
        engine::Log::error("Gashapon '{}' has no capsule sprites for colour {}",
                           gameObject().name(), color);
    } else {
        setSprite(Piece::Whole, gashponColor[color]);
        setSprite(Piece::Top, gashponTop[color]);
    }
    // The upper bound is left out, so 4 to 7 taps open the capsule. With 5, the counter starts at
    // 1, four taps swell it and the fifth opens it; the pitch goes up by 0.2 each time and reaches
    // 1.8.
    m_totalTouches = engine::Engine::random().range(4, 8);
    m_increaseScale = 0.6f / static_cast<float>(m_totalTouches);
    m_increasePitch = 1.0f / static_cast<float>(m_totalTouches);
    if (gameObject().activeInHierarchy() && audio) {
        audio->pitch = 1;
    }
    m_touchesCounter = 1;
}

void Gashapon::putInMachine(const engine::Transform* spot) {
    transform().setLocalScale(Vec3(kStoredScale));
    if (spot != nullptr) {
        transform().setPosition(spot->position());
    }
    // A wobble cut off half way can leave the capsule tilted, and resetGashapon does not
    // straighten it.
    transform().setRotation(engine::identityRotation());
}

// Whatever the last game left (a show ended with the capsule unopened leaves its collider on),
// a tap during the drop and the zoom would stop the zoom half way: taps wait for the show.
void Gashapon::deliver() {
    setColliderEnabled(gameObject(), false);
    gameObject().setActive(true);
    stop(openParticles);
    stop(shineParticles);
}

// Both tweens take one second, the time the controller waits before it calls inviteTaps.
void Gashapon::firstZoom() {
    stop(shineParticles);
    stop(openParticles);
    Tweens::scale(transform(), kShowScale, 1);
    Tweens::move(transform(), {0, 0, 0}, 1);
}

void Gashapon::inviteTaps() {
    play(shineParticles);
    startSequence("closeAnimation", closeAnimation());
    setColliderEnabled(gameObject(), true);
}

engine::Sequence Gashapon::closeAnimation() {
    for (;;) {
        Tweens::punchScale(transform(), Vec3(0.2f), 0.5f, 5, 1);
        oneShot(clipShaking, 0.5f);
        punchRotation(4, 20);
        co_await waitSeconds(1);
    }
}

// One rotation punch, then the next the other way when it completes: a little wiggle.
void Gashapon::punchRotation(int remaining, float angle) {
    engine::Tween punch = Tweens::punchRotation(transform(), {0, 0, angle}, 0.125f, 5, 1);
    if (remaining > 1) {
        // Starting from 20 degrees the punches go 20, -20, 20, -20.
        punch.onComplete([this, remaining, angle] { punchRotation(remaining - 1, -angle); });
    }
}

// Hits on the capsule count as taps, hits on the cat make it sound, and others are ignored.
void Gashapon::touched(const engine::GameObject& hit) {
    if (&hit == &gameObject()) {
        touchGashapon();
    } else if (cat && &hit == &cat->gameObject()) {
        oneShot(audioClipCat);
    }
}

void Gashapon::touchGashapon() {
    // The wobble and its tweens go first, or they would work against the scaling that follows.
    Tweens::kill(transform());
    stopSequence("closeAnimation");
    Tweens::scale(transform(), kShowScale, 0.1f);
    // Compared before the counter goes up, so the tap that finds it equal to the total is the one
    // that opens.
    if (m_touchesCounter == m_totalTouches) {
        open();
    } else {
        swell();
    }
    ++m_touchesCounter;
}

void Gashapon::swell() {
    play(particletouch);
    Tweens::kill(transform());
    // Set at once, so the punch swings around the show size and not around whatever size the last
    // tween had reached.
    transform().setLocalScale(Vec3(kShowScale));
    Tweens::punchScale(transform(), Vec3(m_increaseScale), 1.5f, 2, 0.4f).onComplete([this] {
        // Wobbling resumes once the swell has died down. It was stopped in touchGashapon, so only
        // one runs at a time.
        startSequence("closeAnimation", closeAnimation());
    });
    // Each swell is twice the last: with 4 taps to open they are 0.15, 0.3 and 0.6.
    m_increaseScale *= 2;
    play(shineParticles);
    oneShot(audioClipTouch);
    if (audio) {
        audio->pitch += m_increasePitch;
    }
}

// Closes the capsule to taps, dresses the cat while its parent is scaled to nothing, and leaves
// the reveal to openAnimation.
void Gashapon::open() {
    setColliderEnabled(gameObject(), false);
    if (cat) {
        cat->gameObject().setActive(true);
    }
    if (engine::Transform* parent = catParent()) {
        parent->setLocalScale(Vec3(0));
    }
    // Each skin comes up once before any repeats: after index 9 of the ten the counter wraps to 0
    // and a new order is drawn.
    ++m_skinCounter;
    if (m_skinCounter == static_cast<int>(catSkins.size())) {
        m_skinCounter = 0;
        getRandomSequence();
        stop(shineParticles);
        stop(openParticles);
    }
    setCatSkin(catSkins[m_randomOrderCats[m_skinCounter]]);
    startSequence("openAnimation", openAnimation());
    if (audio) {
        audio->pitch = 1;
    }
}

// Shuffles until the new order does not begin with the skin that ended the last one, so the same
// cat does not come twice running. The first time there is no last skin and any order will do.
void Gashapon::getRandomSequence() {
    do {
        m_randomOrderCats = Tools::GenerateConsecutiveNumbers(0, static_cast<int>(catSkins.size()));
        Tools::ShuffleNumbers(m_randomOrderCats);
    } while (m_prevLast == m_randomOrderCats.front());
    m_prevLast = m_randomOrderCats.back();
}

void Gashapon::setCatSkin(const std::string& skinSelected) {
    engine::Log::info("{}", m_randomOrderCats[m_skinCounter]);
    engine::Log::info("{}", skinSelected);
    if (cat) {
        cat->setSkin("cat-" + skinSelected);
        cat->advance(0);
    }
    engine::Engine::resources().unloadUnusedAssets();
}

void Gashapon::setCatAnimation(const std::string& animationName) {
    if (cat) {
        cat->setAnimation(0, "idle-" + animationName, true);
    }
    // The sounds are looked up by the bare name: "clap" plays the animation "idle-clap" with the
    // sounds whose dance is "clap".
    startSequence("AnimationSound", AnimationSound(animationName));
}

engine::Sequence Gashapon::openAnimation() {
    engine::Transform* top = piece(Piece::Top);
    engine::Transform* bottom = piece(Piece::Bottom);
    if (top == nullptr || bottom == nullptr) {
        co_return;
    }
    // The whole capsule gives way to its two halves, which start from their closed positions and
    // so look the same until they part.
    setSprite(Piece::Whole, nullptr);
    oneShot(audioClipOpen);
    top->setLocalPosition(flat(m_topPos));
    bottom->setLocalPosition(flat(m_bottomPos));
    top->gameObject().setActive(true);
    bottom->gameObject().setActive(true);
    setActive(particleShineOpen, true);
    play(particleShineOpen);
    co_await waitSeconds(0.25);

    Tweens::localMove(*top, {-2.4f, 3.1f, 0}, 0.25f);
    Tweens::localRotate(*top, {0, 0, 20}, 0.25f);
    Tweens::localMove(*bottom, {2.6f, -3.9f, 0}, 0.25f);
    Tweens::localRotate(*bottom, {0, 0, 30}, 0.25f);
    // A blink of frozen time makes the burst land.
    engine::Engine::time().setTimeScale(0);
    // Counted in real time, because a wait in game time would not end while the time scale is 0.
    co_await waitRealSeconds(0.1);

    engine::Engine::time().setTimeScale(1);
    co_await waitSeconds(0.1);

    engine::Transform* parent = catParent();
    if (cat) {
        // The cat grows as a black shape and gets its colours back with the flash below.
        cat->tint = engine::Color::black();
    }
    if (parent != nullptr) {
        parent->setLocalScale(Vec3(0));
        // Grows past full size in 0.6 seconds, well within the 1.25 seconds of waiting that
        // follow, and then settles at 1.
        Tweens::scale(*parent, 1.4f, 0.6f);
    }
    co_await waitSeconds(0.25);

    oneShot(clipShowingCat);
    co_await waitSeconds(0.25);

    play(particleScale);
    co_await waitSeconds(0.75);

    if (cat) {
        cat->tint = engine::Color::white();
    }
    if (parent != nullptr) {
        Tweens::scale(*parent, 1, 0.2f);
    }
    play(openParticles);
    oneShot(clipFlash);
    co_await waitSeconds(0.1);

    const int dance = engine::Engine::random().range(0, static_cast<int>(catAnimations.size()));
    setCatAnimation(catAnimations[dance]);
    Tweens::localMoveAxis(*top, engine::Axis::X, -7.4f, 1);
    Tweens::localMoveAxis(*bottom, engine::Axis::X, 7.4f, 1);
    co_await waitSeconds(1);

    setSprite(Piece::Top, nullptr);
    // Ends the halves' tweens before they are put back, so none can move them off their closed
    // positions again.
    hideHalves();
    top->setLocalPosition(flat(m_topPos));
    bottom->setLocalPosition(flat(m_bottomPos));
    setActive(particleShineOpen, false);
}

void Gashapon::hideHalves() const {
    for (Piece which : {Piece::Top, Piece::Bottom}) {
        if (engine::Transform* half = piece(which)) {
            Tweens::kill(*half);
            half->gameObject().setActive(false);
        }
    }
}

// Takes the name by value, as the sequence goes on after the caller's string may be gone. A dance
// without sounds stays silent.
engine::Sequence Gashapon::AnimationSound(std::string AnimName) {
    const auto sounds = std::find_if(danceSounds.begin(), danceSounds.end(),
                                     [&AnimName](const engine::Ref<DanceSounds>& candidate) {
                                         return candidate && candidate->dance == AnimName;
                                     });
    if (sounds == danceSounds.end()) {
        co_return;
    }
    // A copy: the dance goes on whatever becomes of the scene's lists meanwhile.
    const DanceSounds::Track track = (*sounds)->track(*this);
    // An empty track ends at once; any other plays until the sequence is stopped, as next() stays
    // within the steps. track() has made sure the loop waits somewhere, without which this would
    // not give the frame back.
    for (std::size_t i = 0; i < track.steps.size(); i = track.next(i)) {
        const DanceSounds::Step& step = track.steps[i];
        oneShot(step.clip, step.volume);
        if (step.wait > 0) {
            co_await waitSeconds(step.wait);
        }
    }
}

// The pointer leads into this capsule and is good only as long as the capsule is. An unknown name
// gives null, which DanceSounds::track reports.
const Gashapon::Clip* Gashapon::danceClip(std::string_view field) const {
    const auto named = std::find_if(kDanceClips.begin(), kDanceClips.end(),
                                    [field](const auto& entry) { return entry.first == field; });
    return named == kDanceClips.end() ? nullptr : &(this->*named->second);
}

void Gashapon::resetGashapon() {
    if (cat) {
        cat->gameObject().setActive(false);
    }
    hideHalves();
    // Sequences stop before the tweens below are killed, so none can start another one afterwards.
    stopAllSequences();
    // Tweens outlive deactivation: a wobble or swell still running would go on scaling the
    // stored capsule, and the cat's growth would go on in the dark.
    Tweens::kill(transform());
    if (engine::Transform* parent = catParent()) {
        Tweens::kill(*parent);
    }
    // With nothing left to move it, the capsule goes back to where it was at the start and stays
    // switched off until deliver.
    transform().setPosition(flat(m_originPos));
    transform().setLocalScale(Vec3(kStoredScale));
    gameObject().setActive(false);
    setActive(particleShineOpen, false);
}

} // namespace game
