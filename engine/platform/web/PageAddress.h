// The query of the page's address ("?autoplay=3&language=es"), as the browser holds it:
// still percent-encoded, with its '?', or empty.
#pragma once

#include <string>

namespace engine::platform {

std::string pageQuery();

} // namespace engine::platform
