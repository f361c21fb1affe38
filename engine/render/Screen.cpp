#include "engine/render/Screen.h"

#include "engine/base/Service.h"
#include "engine/render/Renderer.h"

namespace engine {

int Screen::width() {
    return service<Renderer>().screenWidth();
}

int Screen::height() {
    return service<Renderer>().screenHeight();
}

void Screen::clear(Color color) {
    service<Renderer>().clearScreen(color);
}

} // namespace engine
