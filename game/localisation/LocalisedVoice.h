// Speaks one clip of the localised sound table, by group and position, in the current
// language, through the audio source beside it: on `speak`, and when the scene starts if
// `speakOnStart` is set.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class LocalisedVoice : public engine::Behaviour {
public:
    using RequiredComponents = std::tuple<engine::AudioSource>;

    std::string group;
    int position = 0;
    bool speakOnStart = false;

    void speak();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;
};

} // namespace game
