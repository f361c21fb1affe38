// The fixture game's one component: a count that operations change, a random draw that shows
// the seed, and a count of touches begun that shows input reaching the frame.
#pragma once

#include "engine/core/Behaviour.h"

namespace e2e {

class Tally : public engine::Behaviour {
public:
    int count = 0;
    int lastRoll = -1;
    int touchesBegan = 0;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void update() override;
};

} // namespace e2e
