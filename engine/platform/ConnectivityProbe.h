// Whether the internet can be reached: the probe page answers 200 to 298 and carries its marker
// within the first 80 characters. The features that need the network stay hidden without it.
//
// Thread safety: every call may be made from any thread.
#pragma once

#include "engine/platform/ConnectivityAnswer.h"

#include <memory>

namespace engine::platform {

class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;
    // Blocks its caller until the page answers or the configured time-out (2 s at most) is
    // up; the request itself runs on a worker. Every fault is false.
    virtual bool internetNetworkAvailable() = 0;
    // The same question, returning at once: the answer is ready within the same time-out.
    virtual std::shared_ptr<const ConnectivityAnswer> ask() = 0;
};

} // namespace engine::platform
