/*
 * Runs a table of calls made by name against a component that logs what it hears, and checks how
 * each argument is converted or refused. The table's rows each become one test: callOperation gets
 * the component, the operation's name and the argument, and the component's log and the collected
 * errors tell the outcome. A call either lands exactly once without an error, or leaves the log
 * empty and one error behind.
 */
#include "engine/core/OperationVisitor.h"
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <gmock/gmock.h>

using namespace engine;
using testing_support::Everything;

namespace {

struct CallCase {
    const char* name;
    const char* operation;
    OperationArgument argument;
    const char* heard; // nullptr: the call is refused
};

class OperationTest : public testing_support::EngineTest,
                      public testing::WithParamInterface<CallCase> {};

TEST_P(OperationTest, ArgumentsAreConvertedToWhatTheOperationTakes) {
    const CallCase& c = GetParam();
    auto& target = object().addComponent<Everything>();
    const bool called = callOperation(target, c.operation, c.argument);
    if (c.heard != nullptr) {
        EXPECT_TRUE(called);
        EXPECT_THAT(target.calls, testing::ElementsAre(c.heard));
        EXPECT_TRUE(takeErrors().empty());
    } else {
        EXPECT_FALSE(called);
        EXPECT_TRUE(target.calls.empty());
        EXPECT_EQ(takeErrors().size(), 1u);
    }
}

// Text has to convert as a whole: "-7" is heard as -7, but "7x" is refused rather than read as 7.
// An int serves as a float or a bool, so 2 becomes 2.000000 and 0 is off, yet 5 is not turned into
// text for Say.
INSTANTIATE_TEST_SUITE_P(
    Calls, OperationTest,
    testing::Values(CallCase{"NoArgument", "Poke", {}, "Poke"},
                    CallCase{"ArgumentIgnored", "Poke", 3, "Poke"},
                    CallCase{"Int", "Add", 12, "Add 12"},
                    CallCase{"IntFromText", "Add", std::string("-7"), "Add -7"},
                    CallCase{"IntFromBadText", "Add", std::string("7x"), nullptr},
                    CallCase{"IntMissing", "Add", {}, nullptr},
                    CallCase{"FloatFromInt", "Scale", 2, "Scale 2.000000"},
                    CallCase{"FloatFromText", "Scale", std::string("0.5"), "Scale 0.500000"},
                    CallCase{"BoolFromText", "Switch", std::string("true"), "Switch on"},
                    CallCase{"BoolFromInt", "Switch", 0, "Switch off"},
                    CallCase{"BoolFromBadText", "Switch", std::string("yes"), nullptr},
                    CallCase{"String", "Say", std::string("hi"), "Say hi"},
                    CallCase{"StringFromInt", "Say", 5, nullptr},
                    CallCase{"Unknown", "Nope", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
