/*
 * Polls the machine each frame and passes each newly reached step to the stored funnel. update
 * asks reached about the next step only, so conditions that also hold at other times count just
 * when their turn comes.
 */
#include "game/monetisation/FirstGameFunnel.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/minigame/GameControllerMgRirovido.h"
#include "game/minigame/Gashapon.h"

#include <array>

namespace game {
namespace {

// The stored progress is an index into this list and reached switches on the same positions, so
// the order must not change.
const std::array<std::string, 5> kSteps{"first_figure_placed", "machine_full", "capsule_open",
                                        "cat_dancing", "next_game"};

bool catShown(const GameControllerMgRirovido& machine) {
    const Gashapon* capsule = machine.gashapon.get();
    const engine::SkeletonAnimation* cat = capsule != nullptr ? capsule->cat.get() : nullptr;
    return cat != nullptr && cat->gameObject().activeInHierarchy();
}

// The cat's dances are its "idle-" animations.
bool catDancing(const GameControllerMgRirovido& machine) {
    if (!catShown(machine)) {
        return false;
    }
    // catShown has already found the capsule and the cat set, so both are used here without a
    // test.
    engine::AnimationState* state = machine.gashapon->cat->animationState();
    const engine::Animation* playing = state != nullptr ? state->current(0).animation() : nullptr;
    return playing != nullptr && playing->name.starts_with("idle-");
}

} // namespace

void FirstGameFunnel::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("controller", controller);
}

void FirstGameFunnel::awake() {
    m_funnel.emplace(std::string(EVENT_NAME), std::string(KEY));
    m_funnel->setEvents({kSteps.begin(), kSteps.end()});
}

void FirstGameFunnel::update() {
    // Before any report the last step is -1, so this starts at 0; with steps 0 and 1 stored it
    // starts at 2. Several steps may be reported in one frame, up to the first not yet reached.
    auto next = static_cast<std::size_t>(m_funnel->lastReported() + 1);
    while (next < kSteps.size() && reached(next)) {
        m_funnel->saveNextEvent(static_cast<short>(next));
        ++next;
    }
    // This also holds at the first update of a later run whose stored step is already 4.
    if (next == kSteps.size()) {
        setEnabled(false);
    }
}

bool FirstGameFunnel::reached(std::size_t step) const {
    const GameControllerMgRirovido* machine = controller.get();
    if (machine == nullptr) {
        return false;
    }
    switch (step) {
    case 0:
        // The third figure sets the count back to 0 as the machine fills.
        return machine->figureCounter() > 0 || machine->isFull();
    case 1:
        return machine->isFull();
    case 2:
        return catShown(*machine);
    case 3:
        return catDancing(*machine);
    // The cat is hidden before the capsule opens too; the test marks the end only because step 3
    // was reported first.
    default:
        // The show has closed and a new game runs.
        return !catShown(*machine);
    }
}

} // namespace game
