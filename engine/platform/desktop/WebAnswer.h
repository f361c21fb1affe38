// What the answer to a finished transfer means to its caller: a status outside 200 to 299 is
// an error that keeps the body; a text request gets the body; a picture request gets the
// body decoded, or the decoder's error. Each platform's web requests check the transfer
// itself (its faults, the size cap) before they ask.
#pragma once

#include "engine/platform/WebRequest.h"

#include <string>

namespace engine::platform {

WebResult resultOfAnswer(const WebRequestSettings& settings, long status, std::string body,
                         int maxPictureSide);

} // namespace engine::platform
