// The music a scene wants from the MusicManager: when the scene starts, the manager's music
// fades out (when it plays another clip) and this scene's track fades in; a track below 0
// only fades the music out, for a scene that brings music of its own. That music obeys the
// music button as the manager's does: muted while the music is switched off.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace game {

class SceneMusic : public engine::Behaviour {
public:
    // A track of the MusicManager (past its last one: the default track), or -1: none.
    int track = -1;
    // Seconds of each fade.
    float fade = 1;
    // The scene's own music, whatever plays it and however it fades.
    std::vector<engine::Ref<engine::AudioSource>> sceneMusic;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    void update() override;

private:
    engine::Sequence switchTrack();
};

} // namespace game
