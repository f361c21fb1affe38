// Loads a scene, by its index in the scene list, asynchronously after a pause of 1.5 seconds,
// while its loading sprite blinks (fully clear at 0, 2, 4 … seconds of game time, fully opaque
// at 1, 3, 5 …).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SceneLoader : public engine::Behaviour {
public:
    // A timed sequence, started by this name.
    engine::Sequence LoadNewScene();

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    void update() override;

private:
    bool m_loadScene = false;
    int m_scene = 1;
    engine::Ref<engine::SpriteRenderer> m_loadingText;
};

} // namespace game
