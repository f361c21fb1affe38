// What was heard, for the automation driver: the sounds started and the sounds that ended
// since it last asked, each oldest first. When nobody asks, the latest kKept of each are kept.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundRecord {
public:
    static constexpr std::size_t kKept = 1024;

    struct Started {
        std::string source; // object names from the root, joined by '/'
        std::string clip;
        std::string resource; // the clip's resource path, "" for one made in code
        float volume;
        float pitch;
    };
    enum class End {
        Stopped,  // by its source, or as the source was disabled or destroyed
        Finished, // played to its end
        Replaced  // its voice went to the source's next clip, or to a newer one-shot
    };
    struct Stopped {
        std::string source;
        std::string clip;
        End end;
    };

    void started(Started sound);
    void stopped(Stopped sound);
    std::vector<Started> takeStarted();
    std::vector<Stopped> takeStopped();

private:
    std::deque<Started> m_started;
    std::deque<Stopped> m_stopped;
};

// "stopped", "finished" or "replaced".
std::string_view toString(SoundRecord::End end);

} // namespace engine
