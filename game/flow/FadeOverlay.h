// What both full-screen fades share: a texture stretched over the screen in the GUI pass, in
// front of the rest of the GUI, whose opacity moves by `fadeSpeed` a second in `fadeDir`'s
// direction on every GUI pass (two a frame: docs/flow.md), held to 0..1 so that the fades can
// test for exactly 0 and 1.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <functional>
#include <utility>

namespace game {

class FadeOverlay : public engine::Behaviour {
public:
    using FadeOutCallback = std::function<void()>;

    engine::AssetRef<engine::Texture> fadeOutTexture;
    float fadeSpeed = 0.8f;
    // Called once the screen is fully covered, and once a fade has uncovered it again.
    FadeOutCallback fadeOutCallback;
    FadeOutCallback fadeCompleteCallback;

    void onFadeOut(FadeOutCallback handler) { fadeOutCallback = std::move(handler); }
    void onFadeComplete(FadeOutCallback handler) { fadeCompleteCallback = std::move(handler); }

    float alpha() const { return m_alpha; }
    int fadeDir() const { return m_fadeDir; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;

protected:
    void onGUI() override;

    float m_alpha = 0;
    int m_drawDepth = -1000;
    int m_fadeDir = 1;
};

} // namespace game
