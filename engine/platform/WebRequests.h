// Web requests for text or a picture, carried out away from the frame thread, within the
// configured limits (time-outs, a size cap, a few redirects, a picture's largest side).
//
// Thread safety: `send` may be called from any thread.
#pragma once

#include "engine/platform/WebRequest.h"

#include <memory>

namespace engine::platform {

class WebRequests {
public:
    virtual ~WebRequests() = default;
    // Starts the request and returns at once. It runs to its end (or its time-out) even when
    // the caller lets go of it.
    virtual std::shared_ptr<const WebRequest> send(WebRequestSettings settings) = 0;
};

} // namespace engine::platform
