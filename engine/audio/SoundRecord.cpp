/*
 * Holds sounds started and sounds ended in two bounded queues: keep adds to either one, discarding
 * the oldest entry at the limit, and take empties it into a vector.
 */
#include "engine/audio/SoundRecord.h"

#include <iterator>

namespace engine {
namespace {

template <class T> void keep(std::deque<T>& record, T entry) {
    // Making room before adding holds the size at kKept: with 1024 entries the oldest leaves and
    // the new one makes 1024 again.
    if (record.size() == SoundRecord::kKept) {
        record.pop_front();
    }
    record.push_back(std::move(entry));
}

template <class T> std::vector<T> take(std::deque<T>& record) {
    std::vector<T> taken(std::make_move_iterator(record.begin()),
                         std::make_move_iterator(record.end()));
    // Moving the elements out leaves as many hollow entries behind, which the next take would hand
    // out again.
    record.clear();
    return taken;
}

} // namespace

void SoundRecord::started(Started sound) {
    keep(m_started, std::move(sound));
}

void SoundRecord::stopped(Stopped sound) {
    keep(m_stopped, std::move(sound));
}

std::vector<SoundRecord::Started> SoundRecord::takeStarted() {
    return take(m_started);
}

std::vector<SoundRecord::Stopped> SoundRecord::takeStopped() {
    return take(m_stopped);
}

std::string_view toString(SoundRecord::End end) {
    switch (end) {
    case SoundRecord::End::Stopped:
        return "stopped";
    case SoundRecord::End::Finished:
        return "finished";
    case SoundRecord::End::Replaced:
        return "replaced";
    }
    return "stopped";
}

} // namespace engine
