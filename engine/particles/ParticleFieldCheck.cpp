/*
 * Logs a reported field problem as an error, led by the object's name.
 */
#include "engine/particles/ParticleFieldCheck.h"

#include "engine/log/Log.h"

namespace engine {

void ParticleFieldCheck::report(std::string_view field, std::string_view problem) const {
    Log::error("ParticleSystem on '{}': {} {}", m_objectName, field, problem);
}

} // namespace engine
