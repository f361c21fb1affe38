// A full-screen fade that covers the screen, calls its handler once when fully covered
// (typically to load the next scene) and uncovers again. A global one then survives the scene
// change, uncovers the new scene once it has loaded and destroys itself; a local one stays
// covered until forceFadeIn, uncovers, hides and calls its completion handler.
#pragma once

#include "engine/scene/SceneManager.h"
#include "game/flow/FadeOverlay.h"

namespace game {

class FadeTransition : public FadeOverlay {
public:
    bool isLocal = false;

    // False, changing nothing, while a fade runs.
    bool BeginFade();
    // Uncovers a local fade; a global one uncovers only after the next scene has loaded.
    void forceFadeIn();

    bool isActive() const { return m_isActive; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void sceneLoaded(const engine::SceneInfo& scene);

    bool m_isActive = false;
    bool m_isComplete = false;
};

} // namespace game
