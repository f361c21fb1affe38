// The mixer's copies of clips: each clip is uploaded to an OpenAL buffer at its first play and
// kept while the clip lives, as its only copy: the clip frees its own samples then. A buffer whose
// clip has gone is deleted at the next upload; no voice still holds it then, since voices keep
// their clips alive.
#pragma once

#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <memory>
#include <unordered_map>

namespace engine {

class ClipBuffers {
public:
    ClipBuffers() = default;
    ~ClipBuffers();
    ClipBuffers(const ClipBuffers&) = delete;
    ClipBuffers& operator=(const ClipBuffers&) = delete;

    // 0, having logged why, when the mixer refuses the clip.
    ALuint bufferOf(const AssetRef<AudioClip>& clip);

private:
    void dropUnused();

    struct Entry {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer;
    };
    std::unordered_map<const AudioClip*, Entry> m_entries;
};

} // namespace engine
