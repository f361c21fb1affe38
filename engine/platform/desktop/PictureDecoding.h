// Turns the bytes of a downloaded PNG or JPEG into pixels, refusing a picture wider or taller
// than a bound before its pixels are decoded, so a small file cannot ask for a huge buffer.
#pragma once

#include "engine/platform/WebRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

struct DecodedPicture {
    std::optional<Picture> picture;
    std::string error; // when there is no picture
};

DecodedPicture decodePicture(std::string_view bytes, int maxSide);

} // namespace engine::platform
