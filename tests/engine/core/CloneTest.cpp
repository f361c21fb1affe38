/*
 * Tests instantiate, which copies an object with its children, components and fields. References
 * to something inside the copied tree must lead to the matching copy, while those to anything
 * outside stay as they were. The copies may wake only when their fields are in place, which the
 * recorder's journal shows.
 */
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing_support::Everything;
using testing_support::Recorder;

namespace {

class CloneTest : public testing_support::EngineTest {};

TEST_F(CloneTest, CopiesTheTreeWithFieldsAndPointsInnerReferencesAtTheCopies) {
    GameObject& outside = object("outside");
    GameObject& original = object("tile");
    original.setTag("Item");
    original.setLayer(5);
    original.transform().setLocalScale({2, 2, 2});
    GameObject& child = object("shine");
    child.transform().setParent(&original.transform(), false);
    child.transform().setLocalPosition({1, 0, 0});
    child.setActive(false);

    // The fields below cover each place where a reference can sit: alone, in a list, to the
    // component itself, and as the target of an event's listener.
    auto& e = original.addComponent<Everything>();
    e.count = 3;
    e.numbers = {1, 2};
    e.buddy = Ref<GameObject>(child);
    e.spots = {Ref<Transform>(child.transform()), Ref<Transform>(outside.transform())};
    e.other = Ref<Everything>(e);
    e.onPoke.addPersistentListener({Ref<GameObject>(original), "Everything", "Poke", {}});
    e.setEnabled(false);

    GameObject& copy = world().instantiate(original, {5, 0, 0}, fromEuler({0, 0, 90}));
    EXPECT_EQ(copy.name(), "tile(Clone)");
    EXPECT_EQ(copy.tag(), "Item");
    EXPECT_EQ(copy.layer(), 5);
    EXPECT_EQ(copy.transform().position(), Vec3(5, 0, 0));
    ASSERT_EQ(copy.transform().childCount(), 1);
    Transform& copiedChild = *copy.transform().getChild(0);
    EXPECT_EQ(copiedChild.gameObject().name(), "shine");
    EXPECT_FALSE(copiedChild.gameObject().activeSelf());
    // The child's local (1,0,0) is doubled to (2,0,0) by the parent's scale, turned by 90 degrees
    // about z to (0,2,0), and moved by the parent to (5,2,0). The tolerance takes up rounding in
    // the rotation.
    EXPECT_NEAR(copiedChild.position().y, 2, 1e-4) << "turned and scaled with its new parent";

    auto& c = *copy.getComponent<Everything>();
    EXPECT_EQ(c.count, 3);
    EXPECT_THAT(c.numbers, ElementsAre(1, 2));
    EXPECT_FALSE(c.enabled());
    EXPECT_EQ(c.buddy.get(), &copiedChild.gameObject());
    EXPECT_EQ(c.spots[0].get(), &copiedChild);
    EXPECT_EQ(c.spots[1].get(), &outside.transform()) << "references outside the tree stay";
    EXPECT_EQ(c.other.get(), &c);
    ASSERT_EQ(c.onPoke.persistentListeners().size(), 1u);
    EXPECT_EQ(c.onPoke.persistentListeners()[0].target.get(), &copy);
    // Raising the copy's event must reach the copy's own Poke. Had the listener kept its old
    // target, the call would show up in e.calls.
    c.onPoke.invoke();
    EXPECT_THAT(c.calls, ElementsAre("Poke"));
    EXPECT_TRUE(e.calls.empty());
}

TEST_F(CloneTest, CopiesWakeOnlyOnceComplete) {
    std::vector<std::string> journal;
    Recorder::journal = &journal;
    GameObject& original = object("original");
    original.addComponent<Recorder>().label = "x";
    // Drops what the original itself wrote on waking, so that the journal holds the copy's entries
    // alone.
    journal.clear();
    GameObject& parent = object("parent");
    world().instantiate(original, &parent.transform());
    // The pointer is static and the journal is local, so it must be reset before this test
    // returns.
    Recorder::journal = nullptr;
    // The label was copied before the copy woke.
    EXPECT_THAT(journal, ElementsAre("x.awake", "x.onEnable"));
    EXPECT_EQ(parent.transform().childCount(), 1);
}

} // namespace
