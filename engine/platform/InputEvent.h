// One event of the player's input as a platform's event pump hands it to the engine, in the
// platform's own terms: fingers across the window from 0 to 1 and the mouse in window pixels,
// both from the upper-left corner. The engine's input turns these into its frame's state.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>

namespace engine {

struct InputEvent {
    enum class Type {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseMove,
        MouseButtonDown,
        MouseButtonUp,
        KeyDown,
        // The app lost the screen (its window the focus, or it went to the background):
        // fingers still down will never be seen lifting.
        FocusLost,
        // The player closed the app.
        Quit,
    };
    // The only keys the engine reads; a pump drops the others.
    enum class Key { Escape, Back };

    Type type = Type::Quit;
    // Fingers: which finger on which touch device, as the platform numbers them.
    std::int64_t device = 0;
    std::int64_t finger = 0;
    // Fingers: 0 to 1 across and down the window. Mouse: window pixels.
    Vec2 position{0, 0};
    // Mouse buttons: 0 left, 1 right, 2 middle; -1 any other.
    int button = 0;
    Key key = Key::Escape;
    // Keys: the platform repeating a key held down.
    bool repeat = false;
};

} // namespace engine
