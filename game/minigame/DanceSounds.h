// The sounds that go with one of the cat's dances, as the scene writes them: a row of steps,
// each one of the capsule's clips at a volume followed by a wait, played in order and then again
// from `loopFrom` for as long as the dance lasts. The capsule plays them when the cat starts that
// dance.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/resources/Asset.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class Gashapon;

class DanceSounds : public engine::Component {
public:
    using Clip = engine::AssetRef<engine::AudioClip>;

    // The dance these sounds go with, as the cat's animations name it ("clap").
    std::string dance;
    // Step k plays the capsule's clip that clips[k] names by its field ("clipClap"; empty: a
    // silence) at volumes[k], then waits waits[k] seconds (0: the next step comes at once), and
    // does so repeats[k] times over.
    std::vector<std::string> clips;
    std::vector<float> volumes;
    std::vector<float> waits;
    std::vector<int> repeats;
    // The step the sounds go back to after the last one.
    int loopFrom = 0;

    struct Step {
        Clip clip;
        float volume = 1;
        float wait = 0;
    };
    // The steps one by one, repeats written out; after the last comes loopFrom.
    struct Track {
        std::vector<Step> steps;
        std::size_t loopFrom = 0;

        std::size_t next(std::size_t step) const {
            return step + 1 < steps.size() ? step + 1 : loopFrom;
        }
    };

    // The steps with `capsule`'s clips in them. Empty, with the fault logged, when the lists
    // differ in length, a step names no clip of the capsule, or the loop never waits (it would
    // never give the frame back).
    Track track(const Gashapon& capsule) const;

    void visitFields(engine::FieldVisitor& fields) override;
};

} // namespace game
