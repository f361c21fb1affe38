// The null pump as a script feeds it: events come out as they went in, then none.
#include "engine/platform/null/NullEventPump.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::platform::NullEventPump;

namespace {

TEST(NullEventPump, HandsOutWhatWasPushedInOrder) {
    NullEventPump pump;
    pump.push({.type = InputEvent::Type::FingerDown, .finger = 4});
    pump.push({.type = InputEvent::Type::Quit});
    InputEvent event;
    ASSERT_TRUE(pump.poll(event));
    EXPECT_EQ(event.finger, 4);
    ASSERT_TRUE(pump.poll(event));
    EXPECT_EQ(event.type, InputEvent::Type::Quit);
    EXPECT_FALSE(pump.poll(event));
}

} // namespace
