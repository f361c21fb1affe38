// Plays animations of one skeleton data on numbered tracks (the game uses track 0). Each
// advance moves every track on and fires its events and completions; applying poses a
// skeleton with the tracks in ascending order, so a higher track wins where both key a value.
#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Skeleton;

class AnimationState {
public:
    static constexpr int kMaxTracks = 8;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Replaces what the track plays; the replaced entry never completes. An unknown name or
    // track is logged, changes nothing and returns an entry that plays nothing.
    TrackEntry setAnimation(int track, std::string_view name, bool loop);
    // The entry playing on the track; one that plays nothing when the track is empty.
    TrackEntry current(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void update(double seconds);
    void apply(Skeleton& skeleton) const;

private:
    using EntryState = TrackEntry::State;

    bool validTrack(int track) const;
    void advance(const std::shared_ptr<EntryState>& entry, double seconds);
    void fireEvents(EntryState& entry, double from, double to, double loopStart, bool first);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<std::shared_ptr<EntryState>> m_tracks;
};

} // namespace engine
