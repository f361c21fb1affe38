// The kind of platform the app runs on. Game code branches on it: on the desktop, which plays
// the part of a mainstream engine's editor, the game emulates touches with the mouse.
#pragma once

namespace engine {

enum class PlatformKind { Desktop, Android, Web };

} // namespace engine
