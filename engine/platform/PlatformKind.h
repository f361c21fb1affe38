// The kind of platform the app runs on. Game code branches on it: on the desktop, which plays
// the part of a mainstream engine's editor, the game emulates touches with the mouse.
#pragma once

namespace engine {

enum class PlatformKind { Desktop, Android, Web };

// Where there is a mouse (the desktop, the web), it stands in for a finger: the UI takes it as
// a pointer and touch code as a touch.
constexpr bool mouseActsAsFinger(PlatformKind kind) {
    return kind != PlatformKind::Android;
}

} // namespace engine
