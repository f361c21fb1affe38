// Shows exactly 16:9 of the layout on any screen: the viewport shrinks on whichever side the
// screen has too much, at start and whenever the screen's size changes, and the bars around it
// are painted black just before the camera draws.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/camera/OwnCamera.h"

namespace engine {
class Camera;
}

namespace game {

class CameraResolution : public engine::Behaviour {
public:
    void visitLiveState(engine::LiveStateVisitor& live) const override;

    void RescaleCamera();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

private:
    void paintBars(engine::Camera& culling);

    int ScreenSizeX = 0;
    int ScreenSizeY = 0;
    OwnCamera camera;
    engine::Event<engine::Camera&>::HandlerId m_preCull = 0;
};

} // namespace game
