// One entry of the app's scene list.
#pragma once

#include <string>

namespace engine {

struct SceneInfo {
    int index = -1;
    std::string name;
    std::string file; // resource path, without extension
};

} // namespace engine
