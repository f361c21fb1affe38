/*
 * Passes the clear on to the Renderer service, which paints the screen.
 */
#include "engine/render/Screen.h"

namespace engine {

void Screen::clear(Color color) {
    service<Renderer>().clearScreen(color);
}

} // namespace engine
