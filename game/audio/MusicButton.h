// A settings button that switches the MusicManager's music on and off, and shows which it is
// by the sprite of its image.
#pragma once

#include "game/common/SwitchButton.h"

namespace game {

class MusicButton : public SwitchButton {
public:
    // Music on when it was off, and off when it was on.
    void toggle();

    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    bool isOn() const override;
};

} // namespace game
