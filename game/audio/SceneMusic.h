// The music a scene wants from the MusicManager: when the scene starts, the manager's music
// fades out (when it plays another clip) and this scene's track fades in; a track below 0
// only fades the music out, for a scene that brings music of its own.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class SceneMusic : public engine::Behaviour {
public:
    // A track of the MusicManager (past its last one: the default track), or -1: none.
    int track = -1;
    // Seconds of each fade.
    float fade = 1;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;

private:
    engine::Sequence switchTrack();
};

} // namespace game
