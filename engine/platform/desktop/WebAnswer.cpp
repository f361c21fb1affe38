/*
 * Sorts a finished transfer into an error, a text or a decoded picture, setting ok only on the two
 * paths that deliver something.
 */
#include "engine/platform/desktop/WebAnswer.h"

#include "engine/platform/desktop/PictureDecoding.h"

#include <fmt/format.h>

namespace engine::platform {

WebResult resultOfAnswer(const WebRequestSettings& settings, long status, std::string body,
                         int maxPictureSide) {
    WebResult result;
    result.status = status;
    if (status < 200 || status > 299) {
        result.body = std::move(body);
        result.error = fmt::format("{}: status {}", settings.url, status);
        return result;
    }
    if (settings.kind == WebRequestSettings::Kind::Text) {
        result.body = std::move(body);
        result.ok = true;
        return result;
    }
    DecodedPicture decoded = decodePicture(body, maxPictureSide);
    // The status stays in the result, so a picture that cannot be decoded may carry status 200
    // together with an error. Its raw body is not handed back.
    if (!decoded.picture) {
        result.error = fmt::format("{}: {}", settings.url, decoded.error);
        return result;
    }
    result.picture = std::move(*decoded.picture);
    result.ok = true;
    return result;
}

} // namespace engine::platform
