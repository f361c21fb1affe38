// Loads a scene, by its index in the scene list, asynchronously after half a second, while
// its text cycles through "Loading", "Loading.", "Loading..", "Loading...".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

class LoadIntro : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> LoadingText;

    // Timed sequences, started by these names.
    engine::Sequence LoadNewScene();
    engine::Sequence LoadingAnimation();

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;

private:
    bool m_loadScene = false;
    int m_scene = 1;
};

} // namespace game
