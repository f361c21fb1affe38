// Plays clips from a scene object: its own clip (looping or not), and one-shots that overlap
// whatever it plays. Like the sources of mainstream engines, a disabled source, or one on an
// inactive object, is silent and refuses to play.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"

namespace engine {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    // 0..1; values outside are held to that range. Changes reach playing sounds each frame.
    float volume = 1;
    // Playback speed, which shifts the pitch with it; 2 is an octave up. Not below 0.
    float pitch = 1;
    bool loop = false;
    // Silences without stopping, so unmuting picks up where the sound has got to.
    bool mute = false;
    // Plays the clip each time the source is enabled, the first time included.
    bool playOnAwake = true;

    void visitFields(FieldVisitor& fields) override;
    // isPlaying, as below.
    void visitLiveState(LiveStateVisitor& live) const override;
    void visitOperations(OperationVisitor& ops) override;

    // Starts the clip from its beginning, also when it is already playing.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    void pause();
    void unPause();
    // The clip is playing; paused or finished is not.
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;
    // Plays `oneShot` once at volume × volumeScale and the source's pitch, over whatever the
    // source plays.
    void playOneShot(AssetRef<AudioClip> oneShot, float volumeScale = 1);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    bool mayPlay(const AssetRef<AudioClip>& what) const;
};

} // namespace engine
