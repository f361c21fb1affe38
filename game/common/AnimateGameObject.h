// A designer-configured animation of a world object made of one tween: a pulse of its scale,
// a turn, or a back-and-forth slide. It builds the tween once before its first frame; other
// components then Play (restart from the beginning) and Pause it, as the machine does with
// its lever and glows.
#pragma once

#include "game/common/AnimateBase.h"

namespace game {

class AnimateGameObject : public AnimateBase {
public:
    enum class TypeAnimation { Transition = 0, Rotation = 1, Scale = 2 };

    TypeAnimation typeAnimation = TypeAnimation::Transition;
    bool playInit = true;
    // A transition moves the local position instead of the world position.
    bool localAnimation = false;

    void Play() { playTween(); }
    void Pause() { pauseTween(); }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;
    bool playsInitially() const override { return playInit; }
    std::string idPrefix() const override { return "general_"; }
};

} // namespace game

template <> struct engine::EnumInfo<game::AnimateGameObject::TypeAnimation> {
    static constexpr EnumMember members[] = {{"Transition", 0}, {"Rotation", 1}, {"Scale", 2}};
};
