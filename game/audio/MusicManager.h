// The app's one background-music player: it loops the clip of the audio source beside it,
// fades it in and out, switches between its tracks and the default track (the clip the source
// held when the manager was made), and keeps in the stored preferences whether music is on.
// The first manager made lives for the whole run; a later one removes its own object.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

#include <string_view>
#include <vector>

namespace game {

class MusicManager : public engine::Behaviour {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    // 1: music on; any other value: off; absent: on.
    static constexpr std::string_view MUSIC_KEY = "music_model_config";

    static inline engine::Ref<MusicManager> instance;
    // The selectable tracks, by index.
    std::vector<Clip> tracks;

    // Nothing when the source already plays; else at once for 0 s, or fading in over
    // `duration`. A switched-off source plays nothing.
    void Play(float duration);
    // Nothing when the source is not playing; else at once for 0 s, or fading out over
    // `duration`, then stopped with its volume back at the manager's.
    void Stop(float duration);
    void setVolume(float newVolume);
    void playDefaultTrack(float duration);
    // Past the last track, the default track; below 0, nothing (logged). A track other than
    // the one the source holds stops that one at once.
    void playTrack(int index, float duration);
    // The tracks and the default one.
    int totalTracks() const { return static_cast<int>(tracks.size()) + 1; }
    void mute(bool muted);
    // Stores the choice, switches the source on or off, and when on starts it at once.
    void enabled(bool on);
    bool isEnabled() const;
    using Behaviour::enabled;

    bool isPlaying() const;
    // Whether the source holds the clip that playTrack(index) would play.
    bool holdsTrack(int index) const;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;

private:
    engine::Sequence fadePlay(float duration);
    engine::Sequence fadeStop(float duration);
    const Clip& trackClip(int index) const;
    void playClip(const Clip& clip, float duration);

    Clip defaultTrack;
    engine::Ref<engine::AudioSource> sound;
    // What every fade returns to at its end.
    float volume = 1;
};

} // namespace game
