/*
 * Makes the component drivable by name: the visitors publish its fields and operations, and each
 * update adds to one of those same fields.
 */
#include "Tally.h"

#include "engine/core/FieldRef.h"
#include "engine/core/OperationVisitor.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/runtime/Engine.h"

namespace e2e {

void Tally::visitFields(engine::FieldVisitor& fields) {
    fields("count", count);
    fields("lastRoll", lastRoll);
    fields("touchesBegan", touchesBegan);
}

void Tally::visitOperations(engine::OperationVisitor& ops) {
    ops("Add", [this](int n) {
        count += n;
        engine::Log::info("Tally added {}, now {}", n, count);
    });
    ops("Roll", [this] { lastRoll = engine::Engine::random().range(0, 1000000); });
}

void Tally::update() {
    for (const engine::Touch& touch : engine::Engine::input().touches()) {
        // A touch counts only in its Began phase, so a finger that stays down adds nothing in
        // later updates.
        touchesBegan += touch.phase == engine::TouchPhase::Began ? 1 : 0;
    }
}

} // namespace e2e
