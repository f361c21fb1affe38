/*
 * Pins down when a component's steps run, by having recorder components write each call into a
 * journal that the tests compare entry by entry. Waking and enabling happen at once on an active
 * object, start comes at the beginning of a later frame, and each frame then runs fixedUpdate,
 * update and lateUpdate across all components. Further tests change, create or destroy objects in
 * the middle of a frame. The last ones cover searches, handles and what survives the removal of a
 * scene's objects.
 */
#include "support/EngineTest.h"
#include "support/TestComponents.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testing_support::Idle;
using testing_support::Recorder;

namespace {

class LifecycleTest : public testing_support::EngineTest {
protected:
    LifecycleTest() { Recorder::journal = &journal; }
    // The journal is destroyed before the base class is, so the static pointer has to be cleared
    // here; a recorder that reported later would write into a dead vector.
    ~LifecycleTest() override { Recorder::journal = nullptr; }

    // On an active object addComponent has already run awake and onEnable by the time the label is
    // set. On an inactive one the label is there first, and the journal shows it from awake on.
    Recorder& recorder(GameObject& on, std::string label) {
        auto& r = on.addComponent<Recorder>();
        r.label = std::move(label);
        return r;
    }
    // Returns the entries so far and leaves the journal empty, so each check sees just what
    // happened since the previous one.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

// The label is set after awake and onEnable ran, so those two are written as "r.".
TEST_F(LifecycleTest, AnActiveObjectWakesAtOnceAndStartsBeforeItsFirstFrame) {
    GameObject& o = object();
    recorder(o, "a");
    EXPECT_THAT(take(), ElementsAre("r.awake", "r.onEnable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"));
    // The second frame has the same steps without start.
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.fixedUpdate", "a.update", "a.lateUpdate"));
}

TEST_F(LifecycleTest, AnInactiveObjectWakesAtItsFirstActivation) {
    GameObject& o = object();
    // Switched off before the recorder is added, so that adding it wakes nothing.
    o.setActive(false);
    Recorder& r = recorder(o, "a");
    frames(2);
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    EXPECT_THAT(take(), ElementsAre("a.awake", "a.onEnable"));
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"));
    EXPECT_TRUE(r.isActiveAndEnabled());
}

TEST_F(LifecycleTest, ADisabledComponentWakesButNeitherEnablesNorStarts) {
    GameObject& o = object();
    o.setActive(false);
    Recorder& r = recorder(o, "a");
    r.setEnabled(false);
    o.setActive(true);
    frames(2);
    // Waking depends on the object being active, and enabling on the component as well. Activating
    // the object therefore gives awake alone, and the rest follows once the component is enabled.
    EXPECT_THAT(take(), ElementsAre("a.awake"));
    r.setEnabled(true);
    frames(1);
    EXPECT_THAT(take(),
                ElementsAre("a.onEnable", "a.start", "a.fixedUpdate", "a.update", "a.lateUpdate"));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndEnable) {
    GameObject& o = object();
    Recorder& r = recorder(o, "a");
    frames(1);
    take();
    r.setEnabled(false);
    frames(1);
    r.setEnabled(true);
    frames(1);
    // The frame run while disabled leaves no entry, and enabling again does not bring a second
    // start.
    EXPECT_THAT(take(), ElementsAre("a.onDisable", "a.onEnable", "a.fixedUpdate", "a.update",
                                    "a.lateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheWholeTree) {
    GameObject& parent = object("parent");
    GameObject& child = object("child");
    child.transform().setParent(&parent.transform());
    recorder(parent, "p");
    recorder(child, "c");
    frames(1);
    take();
    parent.setActive(false);
    // The child's own flag stays on; it is inactive through its parent. That is why moving it out
    // below is enough to enable it again, with no setActive.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_THAT(take(), ElementsAre("p.onDisable", "c.onDisable"));
    frames(1);
    EXPECT_TRUE(take().empty());
    // A child moved out from under the inactive parent comes back to life.
    child.transform().setParent(nullptr);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_THAT(take(), ElementsAre("c.onEnable"));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenDisablesAndDestroys) {
    GameObject& o = object();
    Recorder& r = recorder(o, "a");
    frames(1);
    take();
    Ref<GameObject> handle(o);
    Ref<Recorder> component(r);
    // The destroy is asked for in the middle of update, so the recorder still gets its lateUpdate
    // in this frame. onDisable and onDestroy follow at the end, and then both handles read as
    // none.
    r.onUpdate = [&](Recorder& self) {
        world().destroy(self.gameObject());
        EXPECT_TRUE(handle) << "still there until the frame ends";
    };
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.fixedUpdate", "a.update", "a.lateUpdate", "a.onDisable",
                                    "a.onDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(component);
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, DestroyingANeverActiveObjectCallsNothing) {
    GameObject& o = object();
    // Inactive before the recorder is added, so it never woke; without an awake there is no
    // onDisable or onDestroy either.
    o.setActive(false);
    recorder(o, "a");
    world().destroy(o);
    frames(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, AnObjectMadeDuringAFrameGetsItsFirstStepsInTheNextFrame) {
    GameObject& o = object();
    Recorder& r = recorder(o, "a");
    frames(1);
    take();
    // Without this flag every update would create another object, and the second frame's journal
    // would not match.
    bool made = false;
    r.onUpdate = [&](Recorder&) {
        if (!made) {
            made = true;
            recorder(object("late"), "b");
        }
    };
    frames(1);
    // The new recorder wakes inside a's update, still under its default label "r". It gets no
    // lateUpdate in this frame, although that step comes after its creation.
    EXPECT_THAT(take(),
                ElementsAre("a.fixedUpdate", "a.update", "r.awake", "r.onEnable", "a.lateUpdate"));
    frames(1);
    // The newcomer's start comes ahead of every fixedUpdate of the frame, and from then on each
    // step runs for a and then for b.
    EXPECT_THAT(take(), ElementsAre("b.start", "a.fixedUpdate", "b.fixedUpdate", "a.update",
                                    "b.update", "a.lateUpdate", "b.lateUpdate"));
}

TEST_F(LifecycleTest, ABehaviourDisabledMidFrameByAnEarlierOneSkipsTheRestOfTheFrame) {
    Recorder& first = recorder(object(), "a");
    Recorder& second = recorder(object(), "b");
    frames(1);
    take();
    first.onUpdate = [&](Recorder&) {
        second.setEnabled(false);
    };
    frames(1);
    // b had its fixedUpdate before a's update switched it off, so it misses update and lateUpdate.
    EXPECT_THAT(take(), ElementsAre("a.fixedUpdate", "b.fixedUpdate", "a.update", "b.onDisable",
                                    "a.lateUpdate"));
}

TEST_F(LifecycleTest, ABehaviourCanDestroyItselfAndOthersImmediatelyMidFrame) {
    Recorder& first = recorder(object(), "a");
    Recorder& second = recorder(object(), "b");
    frames(1);
    take();
    // The immediate destroy runs b's onDisable and onDestroy inside a's update, while the frame is
    // still going through its components. The plain destroy removes just the recorder and waits,
    // so a still gets its lateUpdate.
    first.onUpdate = [&](Recorder& self) {
        world().destroyImmediate(second.gameObject());
        world().destroy(self);
    };
    frames(1);
    EXPECT_THAT(take(), ElementsAre("a.fixedUpdate", "b.fixedUpdate", "a.update", "b.onDisable",
                                    "b.onDestroy", "a.lateUpdate", "a.onDisable", "a.onDestroy"));
}

TEST_F(LifecycleTest, StepsAClassDoesNotOverrideAreNotCalledAgain) {
    object().addComponent<Idle>();
    frames(1);
    auto& lists = world().frameLists();
    frames(1); // the lists close their holes at the start of a frame
    // An Idle component takes up no place in the update list, so steps it does not override cost
    // nothing each frame. A recorder takes one place in that list and none in the one for OnGUI.
    EXPECT_EQ(lists.size(FrameStep::Update), 0u);
    recorder(object(), "a");
    frames(2);
    EXPECT_EQ(lists.size(FrameStep::Update), 1u);
    EXPECT_EQ(lists.size(FrameStep::OnGUI), 0u);
}

TEST_F(LifecycleTest, RequiredComponentsAreAddedFirst) {
    GameObject& o = object();
    o.addComponent<testing_support::Needy>();
    // Adding Needy put two components behind the one at index 0. Everything comes before Needy, so
    // what Needy requires is in place when it is added.
    ASSERT_EQ(o.components().size(), 3u);
    EXPECT_NE(o.getComponent<testing_support::Everything>(), nullptr);
    EXPECT_EQ(o.components()[1]->type().name, "Everything");
    EXPECT_EQ(o.components()[2]->type().name, "Needy");
}

TEST_F(LifecycleTest, FindLooksAtActiveObjectsOnly) {
    GameObject& root = object("root");
    GameObject& child = object("child");
    child.setTag("Item");
    child.transform().setParent(&root.transform());
    EXPECT_EQ(GameObject::find("child"), &child);
    EXPECT_EQ(GameObject::find("root/child"), &child);
    EXPECT_EQ(GameObject::findWithTag("Item"), &child);
    // Only the root is switched off. The child's own flag is untouched, and yet the searches by
    // name and tag pass it over, because they go by the state of the whole hierarchy.
    root.setActive(false);
    EXPECT_EQ(GameObject::find("child"), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Item"), nullptr);
    EXPECT_EQ(root.transform().find("child"), &child.transform())
        << "transforms find inactive ones";
}

TEST_F(LifecycleTest, ComponentsAreFoundInChildrenAndParents) {
    GameObject& root = object("root");
    GameObject& child = object("child");
    GameObject& grandchild = object("grandchild");
    child.transform().setParent(&root.transform());
    grandchild.transform().setParent(&child.transform());
    Recorder& deep = grandchild.addComponent<Recorder>();
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &deep);
    EXPECT_EQ(grandchild.getComponentInParent<Transform>(), &grandchild.transform());
    // The search upwards begins at the object itself, so the grandchild finds its own recorder,
    // while its parent, which has none at or above it, gets null.
    EXPECT_EQ(grandchild.getComponentInParent<Recorder>(), &deep);
    EXPECT_EQ(child.getComponentInParent<Recorder>(), nullptr);
    grandchild.setActive(false);
    // Inactive objects are left out unless true is passed.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &deep);
}

TEST_F(LifecycleTest, HandlesOfDestroyedObjectsStayNoneWhenTheirSlotIsReused) {
    GameObject& first = object("first");
    Ref<GameObject> handle(first);
    world().destroyImmediate(first);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
    GameObject& second = object("second");
    // The handle must not come back to life when a new object takes the slot: it belongs to the
    // old object, not to the place.
    EXPECT_FALSE(handle) << "a new object in the same slot is not the old one";
    EXPECT_TRUE(Ref<GameObject>(second));
    // A handle whose object is gone compares equal to one that was never set.
    EXPECT_EQ(Ref<GameObject>(), handle) << "two none handles are equal";
}

TEST_F(LifecycleTest, SurvivorsAreRootsOnly) {
    GameObject& root = object("root");
    GameObject& child = object("child");
    child.transform().setParent(&root.transform());
    world().dontDestroyOnLoad(child);
    world().dontDestroyOnLoad(root);
    Ref<GameObject> kept(root);
    Ref<GameObject> keptChild(child);
    Ref<GameObject> gone(object("gone"));
    // The marked root stays together with its child, and the unmarked object is gone by the time
    // the call returns, with no frame in between.
    world().destroySceneObjects();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(keptChild);
    EXPECT_FALSE(gone);
}

} // namespace
