/*
 * Names the emission fields for a visitor and raises values too low to emit with to their minimum.
 */
#include "engine/particles/EmissionModule.h"

#include "engine/particles/ParticleFieldCheck.h"

namespace engine {
namespace {

// A repeating burst closer than this would fire many times in one frame.
constexpr float kShortestInterval = 0.01f;

} // namespace

void EmissionModule::visitFields(FieldVisitor& fields) {
    fields("emission.enabled", enabled);
    fields("emission.rateOverTime", rateOverTime);
    fields("emission.bursts", bursts);
}

void EmissionModule::sanitize(ParticleFieldCheck& check) {
    check.atLeast("emission.rateOverTime", rateOverTime, 0.0f);
    for (auto& [time, count, cycles, interval] : bursts) {
        check.atLeast("emission.bursts time", time, 0.0f);
        check.atLeast("emission.bursts count", count, 0.0f);
        check.atLeast("emission.bursts cycles", cycles, 0.0f);
        // A burst of one cycle fires at its time whatever the interval, so 0 may stand there. A
        // cycles value of 0 repeats, so it needs the minimum too.
        if (cycles != 1) {
            check.atLeast("emission.bursts interval", interval, kShortestInterval);
        }
    }
}

} // namespace engine
