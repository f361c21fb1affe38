// A designer-configured animation of a screen-space UI element made of one tween: an
// entrance from (or exit to) a screen edge, a back-and-forth slide that can mirror the
// element at each turn, a turn, or a pulse of its scale. A one-shot animation plays again
// each time its element is enabled after its first run.
#pragma once

#include "game/common/AnimateBase.h"

namespace game {

class AnimateUI : public AnimateBase {
public:
    enum class TypeAnimation { Entrance = 0, Transition = 1, Rotation = 2, Scale = 3 };
    enum class EntranceDirection { Top = 0, Right = 1, Bottom = 2, Left = 3 };
    enum class EntranceOrientation { In = 0, Out = 1 };

    TypeAnimation typeAnimation = TypeAnimation::Entrance;
    bool playInit = false;
    EntranceDirection entranceDirection = EntranceDirection::Top;
    EntranceOrientation entranceOrientation = EntranceOrientation::In;
    // Mirrors the element at every turn of a transition, so it faces the way it travels.
    bool transitionBackEffect = false;

    void play() { playTween(); }
    void stop() { pauseTween(); }
    bool runAgain() const { return m_runAgain; }

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;
    void onEnable() override;
    bool playsInitially() const override { return playInit; }
    std::string idPrefix() const override { return "general_ui_"; }
    void onTransitionTurn() override;
    void onTweenComplete() override { m_runAgain = true; }

private:
    void build();
    void buildEntrance();
    engine::Vec3 edgePoint(engine::Vec3 origin) const;

    bool m_runAgain = false;
};

} // namespace game

template <> struct engine::EnumInfo<game::AnimateUI::TypeAnimation> {
    static constexpr EnumMember members[] = {
        {"Entrance", 0}, {"Transition", 1}, {"Rotation", 2}, {"Scale", 3}};
};
template <> struct engine::EnumInfo<game::AnimateUI::EntranceDirection> {
    static constexpr EnumMember members[] = {{"Top", 0}, {"Right", 1}, {"Bottom", 2}, {"Left", 3}};
};
template <> struct engine::EnumInfo<game::AnimateUI::EntranceOrientation> {
    static constexpr EnumMember members[] = {{"In", 0}, {"Out", 1}};
};
