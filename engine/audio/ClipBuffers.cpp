/*
 * Keeps one OpenAL buffer per clip, found by the clip's address and confirmed through a weak
 * pointer. An upload moves the samples for good: once the mixer has accepted them the clip's own
 * are released, so the buffer cannot be filled from the clip a second time.
 */
#include "engine/audio/ClipBuffers.h"

#include "engine/log/Log.h"

#include <span>

namespace engine {

ClipBuffers::~ClipBuffers() {
    for (const auto& [clip, entry] : m_entries) {
        alDeleteBuffers(1, &entry.buffer);
    }
}

ALuint ClipBuffers::bufferOf(const AssetRef<AudioClip>& clip) {
    // An entry under the same address may belong to a clip that has gone since.
    if (auto found = m_entries.find(clip.get());
        found != m_entries.end() && found->second.clip.lock() == clip) {
        return found->second.buffer;
    }
    const std::span<const std::int16_t> data = clip->data();
    if (data.empty()) {
        Log::error("Audio: clip '{}' was given to another mixer, which held its only samples",
                   clip->resourcePath());
        return 0;
    }
    // This also deletes the buffer of a dead clip at this same address, whose name the insertion
    // below would otherwise overwrite and lose.
    dropUnused();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
                 ALsizei(data.size_bytes()), clip->frequency());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::error("Audio: the mixer refused clip '{}' ({})", clip->resourcePath(),
                   alGetString(error));
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    m_entries.insert_or_assign(clip.get(), Entry{clip, buffer});
    // Comes after the error check, so a refused clip keeps its samples and can be tried again.
    // `data` must not be read from here on.
    clip->releaseSamples();
    return buffer;
}

void ClipBuffers::dropUnused() {
    std::erase_if(m_entries, [](const auto& item) {
        if (!item.second.clip.expired()) {
            return false;
        }
        alDeleteBuffers(1, &item.second.buffer);
        return true;
    });
}

} // namespace engine
