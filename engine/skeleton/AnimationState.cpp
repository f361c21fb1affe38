/*
 * Keeps one shared entry per track and moves its clock, events and completion signal forward.
 * update advances the entries and fires what they passed; apply only reads them to pose a
 * skeleton. Handlers run in the middle of an advance and may replace or clear tracks, which is why
 * an entry's `current` flag is checked again as the advance goes on.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/log/Log.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : m_data(std::move(data)), m_tracks(kMaxTracks) {}

bool AnimationState::validTrack(int track) const {
    if (track < 0 || track >= kMaxTracks) {
        Log::error("Skeleton '{}': there is no track {} (tracks are 0 to {})",
                   m_data->resourcePath(), track, kMaxTracks - 1);
        return false;
    }
    return true;
}

TrackEntry AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    if (!validTrack(track)) {
        return {};
    }
    const Animation* animation = m_data->findAnimation(name);
    if (animation == nullptr) {
        Log::error("Skeleton '{}' has no animation named '{}'", m_data->resourcePath(), name);
        return {};
    }
    auto entry = std::make_shared<EntryState>();
    // Shares ownership of the whole skeleton data while pointing at one animation, so the entry
    // can outlive this object.
    entry->animation = std::shared_ptr<const Animation>(m_data, animation);
    entry->loop = loop;
    entry->current = true;
    clearTrack(track);
    m_tracks[std::size_t(track)] = entry;
    return TrackEntry(std::move(entry));
}

TrackEntry AnimationState::current(int track) const {
    if (!validTrack(track) || !m_tracks[std::size_t(track)]) {
        return {};
    }
    return TrackEntry(m_tracks[std::size_t(track)]);
}

void AnimationState::clearTrack(int track) {
    if (!validTrack(track)) {
        return;
    }
    std::shared_ptr<EntryState>& entry = m_tracks[std::size_t(track)];
    if (entry) {
        // Other holders of the entry see through this flag that it was taken off its track.
        entry->current = false;
        entry.reset();
    }
}

void AnimationState::clearTracks() {
    for (int track = 0; track < kMaxTracks; ++track) {
        clearTrack(track);
    }
}

void AnimationState::update(double seconds) {
    for (std::size_t track = 0; track < m_tracks.size(); ++track) {
        // Held here: an event handler may replace the entry while it is being advanced.
        const std::shared_ptr<EntryState> entry = m_tracks[track];
        if (entry) {
            advance(entry, seconds);
        }
    }
}

void AnimationState::advance(const std::shared_ptr<EntryState>& entry, double seconds) {
    EntryState& e = *entry;
    const double duration = e.animation->duration;
    const double from = e.time;
    const double to = from + seconds;
    const bool first = !e.advanced;
    e.time = to;
    e.advanced = true;
    // A looping animation of no length would complete without end; it plays once instead.
    if (!e.loop || duration <= 0) {
        fireEvents(e, from, std::min(to, duration), 0, first);
        // `from < duration` limits completion to the step that reaches the end; `first` lets an
        // animation of no length complete too.
        if (e.current && (from < duration || first) && to >= duration) {
            e.complete.fire();
        }
        return;
    }
    const double firstLoop = std::floor(from / duration);
    const double lastLoop = std::floor(to / duration);
    // With duration 1, a step from 0.75 to 2.25 visits loops 0, 1 and 2: events after 0.75,
    // completion, events of loop 1, completion, events up to 2.25.
    for (double loop = firstLoop; loop <= lastLoop && e.current; ++loop) {
        if (loop > firstLoop) {
            e.complete.fire();
        }
        fireEvents(e, from, to, loop * duration, first);
    }
}

void AnimationState::fireEvents(EntryState& entry, double from, double to, double loopStart,
                                bool first) {
    for (const AnimationEvent& event : entry.animation->events) {
        // Event times count from the start of a loop, `from` and `to` from the start of the entry.
        // The step excludes `from` and includes `to`, so an event on the border of two steps fires
        // once.
        const double at = loopStart + event.time;
        // The very first advance also takes the events at its start, time 0.
        const bool passed = (at > from || (first && at >= from)) && at <= to;
        if (passed && entry.current) {
            entry.events(event.name);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (const std::shared_ptr<EntryState>& entry : m_tracks) {
        if (entry) {
            entry->animation->apply(skeleton, entry->poseTime());
        }
    }
}

} // namespace engine
