// Plays the intro video of its scene object and, once it has ended, shows a loading object in
// its place and hides itself. A video that cannot be played counts as ended, so the app goes
// on without it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class VideoPlayer;
} // namespace engine

namespace game {

class Intro : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> loadingSprite;

    void showLoading();
    // A timed sequence, started by this name.
    engine::Sequence changeScene();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    engine::Ref<engine::VideoPlayer> m_vp;
};

} // namespace game
