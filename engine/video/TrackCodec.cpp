/*
 * Finds the codec once per process, through the linked-in entry point or the same function in a
 * shared library, and keeps either it or the reason it is missing.
 */
#include "engine/video/TrackCodec.h"

#if !defined(ORV_VIDEO_CODEC_BUILT_IN)
#include <dlfcn.h>
#endif

namespace engine::video {
namespace {

struct Loaded {
    const TrackCodec* codec = nullptr;
    std::string whyNot;
};

#if defined(ORV_VIDEO_CODEC_BUILT_IN)
Loaded load() {
    return {orv_video_track_codec(), {}};
}
#else
// The library is never closed: decoders made from it may live until the process ends.
Loaded load() {
    // RTLD_NOW makes unresolved symbols fail here, with a message, instead of at a later call.
    void* library = dlopen(ORV_VIDEO_CODEC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return {nullptr, std::string("the video codec library cannot be loaded: ") + dlerror()};
    }
    using Entry = const TrackCodec* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, "orv_video_track_codec"));
    if (entry == nullptr) {
        return {nullptr, std::string("the video codec library has no entry point: ") +
                             ORV_VIDEO_CODEC_LIBRARY};
    }
    return {entry(), {}};
}
#endif

} // namespace

const TrackCodec* trackCodec(std::string& whyNot) {
    // The static runs load() once even when threads race here; a failure is kept too and not
    // retried.
    static const Loaded loaded = load();
    if (loaded.codec == nullptr) {
        whyNot = loaded.whyNot;
    }
    return loaded.codec;
}

} // namespace engine::video
