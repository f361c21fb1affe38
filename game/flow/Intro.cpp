/*
 * Plays the intro video and then shows the loading object in its place. start launches one
 * sequence that prepares the player, polls until it is ready, plays it and polls until it stops. A
 * missing or failing player skips the remaining video steps, so the loading object is still shown.
 */
#include "game/flow/Intro.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/log/Log.h"
#include "engine/video/VideoPlayer.h"

namespace game {

namespace {
constexpr double kLookInterval = 0.1;
}

void Intro::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("loadingSprite", loadingSprite);
}

void Intro::visitOperations(engine::OperationVisitor& ops) {
    ops("showLoading", [this] { showLoading(); });
}

void Intro::start() {
    m_vp = gameObject().getComponent<engine::VideoPlayer>();
    if (!m_vp) {
        engine::Log::error("Intro '{}' has no VideoPlayer on its object", gameObject().name());
    }
    startSequence("changeScene", changeScene());
}

engine::Sequence Intro::changeScene() {
    // A player in error never prepares nor plays: it counts as ended, and so does none.
    const auto failed = [this] {
        // Asked again at each step and poll, so an error that comes up midway also ends the
        // waiting.
        return !m_vp || m_vp->hasError();
    };
    if (!failed()) {
        m_vp->prepare();
    }
    while (!failed() && !m_vp->isPrepared()) {
        engine::Log::info("poop");
        co_await engine::waitSeconds(kLookInterval);
    }
    if (!failed()) {
        m_vp->play();
    }
    while (!failed() && m_vp->isPlaying()) {
        engine::Log::info("peep");
        co_await engine::waitSeconds(kLookInterval);
    }
    co_await engine::waitSeconds(kLookInterval);
    showLoading();
    // Hidden last, after the loading object is up, so that there is no gap between the two.
    gameObject().setActive(false);
}

void Intro::showLoading() {
    if (loadingSprite) {
        loadingSprite->setActive(true);
    }
}

} // namespace game
