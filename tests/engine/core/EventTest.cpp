/*
 * Tests an event that calls its handlers in the order they were added. A handler can be removed by
 * the id add returned, or, for a member function, by naming the object and function again. Several
 * tests change the event from inside a handler, where the raise under way must go on with the
 * handlers it started with.
 */
#include "engine/core/Event.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

using engine::Event;
using testing::ElementsAre;

namespace {

TEST(EventTest, HandlersRunInTheOrderAdded) {
    Event<int> event;
    std::vector<std::string> heard;
    event.add([&](int n) { heard.push_back("a" + std::to_string(n)); });
    const auto b = event.add([&](int n) { heard.push_back("b" + std::to_string(n)); });
    event(1);
    event.remove(b);
    event(2);
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "a2"));
    event.removeAll();
    EXPECT_TRUE(event.empty());
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> event;
    std::vector<std::string> heard;
    // Declared ahead of the first handler, which captures it by reference; its real value arrives
    // below, before the event is raised.
    Event<>::HandlerId second = 0;
    event.add([&] {
        heard.push_back("first");
        event.add([&] { heard.push_back("added"); });
        event.remove(second);
    });
    second = event.add([&] { heard.push_back("second"); });
    event();
    // The second handler was removed during this raise and still runs, and the added one does not.
    // The next raise shows both changes.
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    heard.clear();
    event();
    EXPECT_THAT(heard, ElementsAre("first", "added"));
    heard.clear();
    event.removeAll();
    event();
    EXPECT_TRUE(heard.empty());
}

TEST(EventTest, AHandlerThatAddsManyKeepsItsOwnStateThroughoutItsCall) {
    Event<> event;
    std::vector<std::string> heard;
    // Its captures are read after it has added enough handlers to outgrow any first storage.
    const std::string name(40, 'x');
    // The name is captured by value and so lives inside the handler. If the 200 adds moved or
    // freed the running handler, the read after the loop would touch dead storage.
    event.add([&heard, &event, name] {
        for (int i = 0; i < 200; ++i) {
            event.add([] {});
        }
        heard.push_back(name);
    });
    event();
    EXPECT_THAT(heard, ElementsAre(std::string(40, 'x')));
}

} // namespace

namespace {

struct Listener {
    std::vector<std::string> heard;
    void a(int n) { heard.push_back("a" + std::to_string(n)); }
    void b(int n) { heard.push_back("b" + std::to_string(n)); }
};

TEST(EventTest, AMemberHandlerIsRemovedByNamingItAgainMostRecentFirst) {
    Event<int> event;
    Listener one;
    Listener two;
    event.add(&one, &Listener::a);
    event.add(&one, &Listener::b);
    event.add(&two, &Listener::a);
    event.add(&one, &Listener::a);
    event(1);
    event.remove(&one, &Listener::a); // the last of the two entries of one.a
    event.remove(&two, &Listener::b); // not there: nothing happens
    event(2);
    // The first raise gives a1, b1, a1. With the later of the two entries gone, the second gives
    // a2, b2; had the earlier one been removed, it would be b2, a2.
    EXPECT_THAT(one.heard, ElementsAre("a1", "b1", "a1", "a2", "b2"));
    EXPECT_THAT(two.heard, ElementsAre("a1", "a2"));
}

} // namespace
