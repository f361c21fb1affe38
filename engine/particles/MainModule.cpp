#include "engine/particles/MainModule.h"

#include "engine/particles/ParticleFieldCheck.h"

namespace engine {
namespace {

// A shorter cycle would make a looping system repeat many times in one frame.
constexpr float kShortestDuration = 0.01f;
// A particle gets at least this long, so that it is drawn at least once.
constexpr float kShortestLifetime = 0.001f;

void sanitizeRange(MinMax<float>& range, ParticleFieldCheck& check, std::string_view field,
                   float minimum) {
    // Only the values the mode draws from matter; the others may hold anything.
    if (range.mode == MinMaxMode::Constant) {
        check.atLeast(field, range.constant, minimum);
    } else {
        check.atLeast(field, range.min, minimum);
        check.atLeast(field, range.max, minimum);
    }
}

} // namespace

void MainModule::visitFields(FieldVisitor& fields) {
    fields("main.duration", duration);
    fields("main.looping", looping);
    fields("main.startDelay", startDelay);
    startLifetime.visitFields(fields, "main.startLifetime");
    startSpeed.visitFields(fields, "main.startSpeed");
    startSize.visitFields(fields, "main.startSize");
    startRotation.visitFields(fields, "main.startRotation");
    startColor.visitFields(fields, "main.startColor");
    fields("main.gravityModifier", gravityModifier);
    fields("main.simulationSpace", simulationSpace);
    fields("main.playOnAwake", playOnAwake);
    fields("main.maxParticles", maxParticles);
}

void MainModule::sanitize(ParticleFieldCheck& check) {
    check.atLeast("main.duration", duration, kShortestDuration);
    check.atLeast("main.startDelay", startDelay, 0.0f);
    sanitizeRange(startLifetime, check, "main.startLifetime", kShortestLifetime);
    sanitizeRange(startSize, check, "main.startSize", 0.0f);
    check.between("main.maxParticles", maxParticles, 0, kParticleLimit);
}

} // namespace engine
