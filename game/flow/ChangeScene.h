// Changes to a scene given by name, on a click of the button on its object or on request,
// optionally behind a full-screen fade of its own (a copy of the `fade` template, which loads
// the scene once the screen is covered) and with a click sound.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

#include <string>

namespace engine {
class AudioSource;
namespace ui {
class Button;
}
} // namespace engine

namespace game {

class FadeTransition;

class ChangeScene : public engine::Behaviour {
public:
    std::string sceneName;
    bool runOnClick = true;
    bool hasFadeTransition = false;
    // The template; from start on, this component's own copy of it.
    engine::Ref<FadeTransition> fade;
    engine::EventList beforeChange;
    engine::AssetRef<engine::AudioClip> sound;

    // Raises beforeChange, then loads sceneName.
    void LoadScene();
    void load(const std::string& scene);
    // Behind the fade when there is one, else at once; then the click sound.
    void load();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    void bindFade();
    void playSound();

    engine::Ref<engine::AudioSource> m_audio;
    engine::Ref<engine::ui::Button> m_button;
};

} // namespace game
