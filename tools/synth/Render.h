// Turns a tune into the samples of one seamless loop.
#pragma once

#include "Tune.h"

#include <cstdint>
#include <vector>

namespace synth {

// Exactly one pass of the tune, bars * meter beats long, mono at tune.sampleRate. A note whose
// release rings past the loop end is wrapped around and mixed into the start, so that playing
// the buffer over and over sounds like the tune played on: the join has no gap and no click.
// Every note starts and ends at silence, which keeps the join and each note onset smooth.
std::vector<std::int16_t> renderLoop(const Tune& tune);

// Samples in the loop; the same rounding renderLoop uses.
std::int64_t loopSampleCount(const Tune& tune);

} // namespace synth
