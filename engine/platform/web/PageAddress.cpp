/*
 * Asks the page for its address's query string and copies it into a std::string, freeing the
 * page's buffer.
 */
#include "engine/platform/web/PageAddress.h"

#include "engine/platform/web/PageText.h"

#include <emscripten/emscripten.h>

namespace engine::platform {
namespace {

EM_JS(char*, locationSearch, (), { return allocateUTF8(window.location.search); });

} // namespace

std::string pageQuery() {
    return takePageText(locationSearch());
}

} // namespace engine::platform
