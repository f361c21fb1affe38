// A button that shows a panel (which, with a ModalAnimation, slides in) and plays a sound.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Button;
}
} // namespace engine

namespace game {

class OpenPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::AssetRef<engine::AudioClip> sound;

    void ShowPanel();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    engine::Ref<engine::AudioSource> m_audio;
    engine::Ref<engine::ui::Button> m_button;
};

} // namespace game
