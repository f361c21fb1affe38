// The child's first game as an analytics funnel, reported once per device and in order: the
// first figure placed, the machine full, the capsule open, the cat dancing, and the next game
// begun. It only watches the machine's controller and its capsule, a frame at a time, and
// rests once the last step is reported.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/monetisation/AnalyticsSequence.h"

#include <optional>
#include <string_view>

namespace game {

class GameControllerMgRirovido;

class FirstGameFunnel : public engine::Behaviour {
public:
    static constexpr std::string_view EVENT_NAME = "first_game";
    // The stored progress, and the event's parameter.
    static constexpr std::string_view KEY = "first_game_step";

    engine::Ref<GameControllerMgRirovido> controller;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;
    void update() override;

private:
    // Whether the machine shows step `step` of the funnel now.
    bool reached(std::size_t step) const;

    std::optional<AnalyticsSequence> m_funnel;
};

} // namespace game
