// A minigame's way home. It turns the scene's home button, the plain object "scene-home-btn",
// into a touchable object: a finger that comes down on it (not one that slides onto it)
// moves the app back to the main menu through the loading screen and hides the ad banner.
// It sits on the canvas's own home-button image, which it hides so that only the scene's
// button is seen and nothing of the interface stands between a finger and it; a scene
// without "scene-home-btn" keeps that image.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class GlobalBackButton : public engine::Behaviour {
public:
    void BackToMainMenu();

    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;
    void start() override;
};

} // namespace game
