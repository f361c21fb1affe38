// The behaviours that get each per-frame step, in the order they became enabled. Lists change
// only between frames: a behaviour enabled during a frame gets its start and its first step
// in the next one, and one disabled during a frame leaves a hole that is skipped, so that any
// callback may enable, disable or destroy anything while a list is being walked.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ObjectId.h"

#include <array>
#include <vector>

namespace engine {

class FrameLists {
public:
    void enlist(Behaviour& behaviour);
    void withdraw(Behaviour& behaviour);
    // Takes a step off one behaviour's list for good (its class does not override it).
    void drop(Behaviour& behaviour, FrameStep step);

    // Closes the holes, then starts the behaviours enabled since the last call and adds them.
    void beginFrame();

    void runFixedUpdate() {
        run<FrameStep::FixedUpdate>([](Behaviour& b) { b.fixedUpdate(); });
    }
    void runUpdate() {
        run<FrameStep::Update>([](Behaviour& b) { b.update(); });
    }
    void runLateUpdate() {
        run<FrameStep::LateUpdate>([](Behaviour& b) { b.lateUpdate(); });
    }
    // `before` runs ahead of each behaviour's onGUI, so each starts from the same GUI state.
    template <class Before> void runOnGUI(Before&& before) {
        run<FrameStep::OnGUI>([&](Behaviour& b) {
            before();
            b.onGUI();
        });
    }

    std::size_t size(FrameStep step) const;

private:
    template <FrameStep S, class Call> void run(Call&& call) {
        auto& list = m_lists[static_cast<std::size_t>(S)];
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            if (Behaviour* b = list[i]) {
                call(*b);
            }
        }
    }
    void compact();

    std::array<std::vector<Behaviour*>, kFrameStepCount> m_lists;
    std::vector<ObjectId> m_pending;
    bool m_holes = false;
};

} // namespace engine
