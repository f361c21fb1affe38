// A full-screen fade for use inside one scene: it covers the screen, calls its handler once
// when fully covered, and turns back by itself, uncovering, hiding and calling its completion
// handler.
#pragma once

#include "game/flow/FadeOverlay.h"

namespace game {

class FadeLocalTransition : public FadeOverlay {
public:
    // False, changing nothing, while a fade runs.
    bool BeginFade();
    void forceFadeIn();
    // No fade is running.
    bool isComplete() const { return m_isFadeComplete; }

    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;
    void update() override;

private:
    bool m_isActive = false;
    bool m_isFullFade = false;
    bool m_isFadeComplete = false;
};

} // namespace game
