/*
 * Checks three small helpers on scene objects: one gives a renderer its sorting layer and order,
 * one removes a particle effect once it has stopped, and one moves an object out of the view to
 * the right. Where a component needs its fields as it wakes, it is added to an inactive object,
 * which is switched on after they are set. Where a helper lacks what it needs, the tests look for
 * the logged error.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/common/AutoDestroyParticleSystem.h"
#include "game/common/SetSortingLayer.h"
#include "game/common/TakeOutGameObject.h"
#include "game/common/WorldViewTest.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

class SmallHelpersTest : public testing_support::WorldViewTest {};

TEST_F(SmallHelpersTest, SetSortingLayerSortsItsOwnRendererAsTheSceneLoads) {
    GameObject& o = sprite("sun", 1, 1);
    o.setActive(false);
    auto& sorting = o.addComponent<game::SetSortingLayer>();
    sorting.MySortingLayer = "Foreground";
    sorting.MySortingOrderInLayer = 7;
    o.setActive(true);
    const auto& renderer = *o.getComponent<SpriteRenderer>();
    EXPECT_EQ(renderer.sortingLayer, SortingLayer::Foreground);
    EXPECT_EQ(renderer.sortingOrder, 7);

    sorting.MySortingLayer = "Background";
    // On a component that is already awake, the new field value is applied by this call, with no
    // frame run.
    sorting.SetLayer();
    EXPECT_EQ(renderer.sortingLayer, SortingLayer::Background) << "at once";
}

TEST_F(SmallHelpersTest, SetSortingLayerSortsTheRendererItIsGiven) {
    GameObject& other = sprite("hill", 1, 1);
    // The sorter has no renderer of its own, so only the one handed over can be sorted.
    GameObject& o = object("sorter");
    o.setActive(false);
    auto& sorting = o.addComponent<game::SetSortingLayer>();
    sorting.MyRenderer = Ref<Drawable>(other.getComponent<SpriteRenderer>());
    sorting.MySortingLayer = "UI";
    o.setActive(true);
    EXPECT_EQ(other.getComponent<SpriteRenderer>()->sortingLayer, SortingLayer::UI);
}

TEST_F(SmallHelpersTest, SetSortingLayerSaysWhatIsWrong) {
    GameObject& o = sprite("sun", 1, 1);
    o.setActive(false);
    o.addComponent<game::SetSortingLayer>().MySortingLayer = "Sky";
    o.setActive(true);
    GameObject& bare = object("bare");
    // This object is already active, so the component wakes as it is added and its error comes
    // second.
    bare.addComponent<game::SetSortingLayer>();
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("no sorting layer 'Sky'"),
                                                   testing::HasSubstr("no renderer to sort")));
    EXPECT_EQ(o.getComponent<SpriteRenderer>()->sortingLayer, SortingLayer::Default);
}

// An effect under a holder, playing a short burst of `seconds`.
struct Effect {
    // Plain pointers, good only until the objects are destroyed, so the test makes Refs from them
    // before it runs any frame.
    GameObject* holder;
    GameObject* effect;
};

class AutoDestroyTest : public SmallHelpersTest, public testing::WithParamInterface<bool> {
protected:
    Effect effect(bool destroyParent) {
        GameObject& holder = object("holder");
        GameObject& o = object("sparkles");
        o.transform().setParent(&holder.transform());
        o.setActive(false);
        auto& system = o.addComponent<ParticleSystem>();
        system.main.duration = 0.5f;
        system.main.looping = false;
        system.main.startLifetime = MinMax<float>::of(0.25f);
        o.addComponent<game::AutoDestroyParticleSystem>().DestroyParent = destroyParent;
        o.setActive(true);
        return {&holder, &o};
    }
};

TEST_P(AutoDestroyTest, AFinishedEffectGoesOnTheFirstFrameAfterItStops) {
    const bool destroyParent = GetParam();
    Effect e = effect(destroyParent);
    const Ref<GameObject> holder(e.holder);
    const Ref<GameObject> sparkles(e.effect);
    auto* system = e.effect->getComponent<ParticleSystem>();
    int frame = 0;
    // system is a plain pointer into the effect, so the check on sparkles ends the test before a
    // destroyed effect could be asked again. The limit of 300 keeps an endless effect from hanging
    // the run.
    while (system->isPlaying() && frame < 300) {
        frames(1);
        ++frame;
        ASSERT_TRUE(sparkles) << "gone while still playing, frame " << frame;
    }
    ASSERT_LT(frame, 300) << "the effect never stopped";
    frames(1);
    EXPECT_FALSE(sparkles);
    // Destroying the holder takes its child along, so sparkles is gone either way and the holder
    // tells the two cases apart.
    EXPECT_EQ(bool(holder), !destroyParent);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheParent, AutoDestroyTest, testing::Bool());

TEST_F(SmallHelpersTest, AutoDestroyWithoutAParticleSystemSaysSoAndStays) {
    GameObject& o = object("plain");
    o.addComponent<game::AutoDestroyParticleSystem>();
    frames(2);
    // Two frames ran, but the error comes once.
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("no ParticleSystem")));
    EXPECT_NE(world().find("plain"), nullptr);
}

TEST_F(SmallHelpersTest, TakeOutRightPutsTheObjectWhollyBeyondTheRightEdge) {
    GameObject& o = sprite("bird", 2, 1, {0, 1.5f, 3}); // the view's right edge is at x 5
    game::TakeOutGameObject::Right(o);
    // The object goes a whole width past the edge, 5 + 2 = 7, so the sprite, with its pivot in the
    // middle, spans 6 to 8; y and z stay.
    EXPECT_EQ(o.transform().position(), Vec3(7, 1.5f, 3));
}

TEST_F(SmallHelpersTest, TakeOutRightWithoutARendererLeavesItWhereItIs) {
    GameObject& o = object("nothing");
    o.transform().setPosition({1, 2, 3});
    game::TakeOutGameObject::Right(o);
    EXPECT_EQ(o.transform().position(), Vec3(1, 2, 3));
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("needs a renderer")));
}

} // namespace
