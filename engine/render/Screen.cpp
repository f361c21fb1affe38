#include "engine/render/Screen.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

int Screen::width() {
    return Engine::renderer().screenWidth();
}

int Screen::height() {
    return Engine::renderer().screenHeight();
}

} // namespace engine
