/*
 * Runs two sequences side by side: one waits and then follows a scene load to its end, the other
 * keeps the loading text moving. The start hook launches the loading sequence, which launches the
 * text sequence before its own first wait. The two share no progress value, so the text shows that
 * the app is busy and not how far the load has come.
 */
#include "game/flow/LoadIntro.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <array>

namespace game {

namespace {

constexpr std::array<const char*, 4> kLoadingTexts{"Loading", "Loading.", "Loading..",
                                                   "Loading..."};
constexpr double kTextSeconds = 0.2;
constexpr double kLoadAfter = 0.5;
constexpr double kLookInterval = 0.1;
constexpr float kTextFadeSeconds = 1;

} // namespace

void LoadIntro::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("scene", m_scene);
    fields("LoadingText", LoadingText);
}

void LoadIntro::start() {
    m_loadScene = true;
    startSequence("LoadNewScene", LoadNewScene());
    engine::Engine::prefs().setInt("MenuScrolled", -1);
}

engine::Sequence LoadIntro::LoadNewScene() {
    // Started as a sequence of its own and not awaited, because its loop has no end: awaiting it
    // here would keep the load from ever being requested.
    startSequence("LoadingAnimation", LoadingAnimation());
    co_await engine::waitSeconds(kLoadAfter);
    const auto load = engine::Engine::scenes().loadSceneAsync(m_scene);
    // Completion is polled every 0.1 seconds; nothing follows the loop, so it only keeps this
    // sequence running until the load is done.
    while (!load->isDone()) {
        co_await engine::waitSeconds(kLookInterval);
    }
}

// Ends at once when no text is assigned, leaving the scene load unaffected.
engine::Sequence LoadIntro::LoadingAnimation() {
    if (!LoadingText) {
        co_return;
    }
    engine::ui::Text& text = *LoadingText;
    engine::Tweens::color(
        text, [&text] { return text.color; }, [&text](engine::Color c) { text.color = c; },
        engine::Color::black(), kTextFadeSeconds);
    // The remainder wraps the index over the four texts: after 3 comes (3 + 1) % 4 = 0, so a full
    // round takes 4 × 0.2 = 0.8 seconds.
    for (std::size_t shown = 0;; shown = (shown + 1) % kLoadingTexts.size()) {
        if (LoadingText) {
            LoadingText->text = kLoadingTexts[shown];
        }
        co_await engine::waitSeconds(kTextSeconds);
    }
}

} // namespace game
