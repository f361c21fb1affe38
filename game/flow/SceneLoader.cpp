/*
 * Starts a timed sequence that requests the scene after the pause, while the per-frame hook drives
 * the sprite's alpha from game time. The two are linked only by a flag raised at start and not
 * lowered again, so the blinking covers both the pause and the load.
 */
#include "game/flow/SceneLoader.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"

#include <cmath>

namespace game {

namespace {

constexpr double kLoadAfter = 1.5;

// A triangle wave of `length`: up from 0 to `length` and back down, period 2 × `length`.
float pingPong(float t, float length) {
    // Expects t of 0 or more, as fmod keeps the sign of t and a negative one would give a negative
    // result. With length 1, t = 3.5 gives phase 1.5 and a result of 1 - 0.5 = 0.5.
    const float phase = std::fmod(t, 2 * length);
    return length - std::fabs(phase - length);
}

} // namespace

void SceneLoader::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("scene", m_scene);
    fields("loadingText", m_loadingText);
}

void SceneLoader::start() {
    m_loadScene = true;
    startSequence("LoadNewScene", LoadNewScene());
}

engine::Sequence SceneLoader::LoadNewScene() {
    co_await engine::waitSeconds(kLoadAfter);
    const auto load = engine::Engine::scenes().loadSceneAsync(m_scene);
    while (!load->isDone()) {
        co_await engine::nextFrame();
    }
}

void SceneLoader::update() {
    // The sprite is optional; without it the scene still loads.
    if (m_loadScene && m_loadingText) {
        m_loadingText->color.a = pingPong(engine::Engine::time().time(), 1);
    }
}

} // namespace game
