// The order of one frame, stated in one place.
#pragma once

namespace engine {

class Engine;

// Runs one frame that lasted `realSeconds` of wall-clock time.
void runFrame(Engine& engine, double realSeconds);

} // namespace engine
