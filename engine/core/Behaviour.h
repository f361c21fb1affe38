// A component with per-frame steps and timed sequences. The engine calls only the steps a
// class overrides: the base versions take the behaviour off their list at their first call.
#pragma once

#include "engine/core/Component.h"
#include "engine/sequence/Sequence.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class FrameStep : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr std::size_t kFrameStepCount = 4;

class Behaviour : public Component {
public:
    // Timed sequences. A sequence runs at once up to its first wait. It ends when its
    // object is deactivated or the behaviour destroyed; disabling the behaviour does not
    // stop it. Starting one on an inactive object logs an error and returns none.
    SequenceHandle startSequence(std::string name, Sequence sequence);
    // Stops every running sequence of that name, then starts this one.
    SequenceHandle restartSequence(std::string name, Sequence sequence);
    void stopSequence(std::string_view name);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;

protected:
    // Once, before the first per-frame step, only while enabled.
    virtual void start() {}
    virtual void fixedUpdate() { dropStep(FrameStep::FixedUpdate); }
    virtual void update() { dropStep(FrameStep::Update); }
    virtual void lateUpdate() { dropStep(FrameStep::LateUpdate); }
    virtual void onGUI() { dropStep(FrameStep::OnGUI); }

private:
    friend class World;
    friend class FrameLists;

    void dropStep(FrameStep step);

    static constexpr std::uint8_t kAllSteps = 0xF;
    std::uint8_t m_steps = kAllSteps; // the steps this class overrides, as far as known
    bool m_started = false;
    bool m_pendingStart = false;
    bool m_hasSequences = false; // spares the scheduler a search for behaviours without any
    std::array<std::int32_t, kFrameStepCount> m_listSlot{-1, -1, -1, -1};
};

} // namespace engine
