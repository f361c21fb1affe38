// A settings button that moves the app on to its next language (after the last, back to the
// first); every localised text on screen follows at once.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class LanguageButton : public engine::Behaviour {
public:
    void nextLanguage();

    void visitOperations(engine::OperationVisitor& ops) override;
};

} // namespace game
