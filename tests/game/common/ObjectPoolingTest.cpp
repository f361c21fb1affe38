/*
 * Exercises a pool that makes inactive copies of prefabs under one parent and hands them out by
 * tag. The fixture keeps the pool's holder inactive while a test adds pools and limits; started()
 * then wakes it and runs the frame after which the copies are expected. From there a copy's active
 * flag is the whole record of its use: a caller activates it to take it and deactivates it to give
 * it back. The cases also cover growth, teardown and faulty set-ups, which are reported through
 * the error log.
 */
#include "game/common/ObjectPooling.h"

#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <set>

using namespace engine;
using game::ObjectPooling;
using testing::HasSubstr;

namespace {

class ObjectPoolingTest : public testing_support::EngineTest {
protected:
    ObjectPoolingTest() {
        m_bubble = &object("bubble");
        m_star = &object("star");
        m_parent = &object("effects").transform();
        GameObject& holder = object("pool");
        // The pool must not wake yet: the parent, the tags and the growth limits are read from it
        // when it sets itself up in started().
        holder.setActive(false);
        m_pool = &holder.addComponent<ObjectPooling>();
        m_pool->objectParent = Ref<Transform>(m_parent);
    }
    ObjectPooling& started() {
        m_pool->gameObject().setActive(true);
        frames(1);
        return *m_pool;
    }
    // Takes the tag's next copy and puts it to use, as a caller does.
    GameObject* use(std::string_view tag) {
        GameObject* copy = m_pool->GetObjPool(tag);
        if (copy != nullptr) {
            // Activating is what claims the copy; without it the next request would get the same
            // one. A null answer, from a full or unknown pool, is passed on for the test to check.
            copy->setActive(true);
        }
        return copy;
    }

    GameObject* m_bubble = nullptr;
    GameObject* m_star = nullptr;
    Transform* m_parent = nullptr;
    ObjectPooling* m_pool = nullptr;
};

TEST_F(ObjectPoolingTest, ItMakesEachPoolsCopiesInactiveUnderTheParent) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 3});
    m_pool->addPool({"stars", Ref<GameObject>(m_star), 2});
    started();
    ASSERT_EQ(m_pool->poolDictionary.size(), 2u);
    EXPECT_EQ(m_pool->poolDictionary["bubbles"].size(), 3u);
    EXPECT_EQ(m_pool->poolDictionary["stars"].size(), 2u);
    EXPECT_EQ(m_parent->childCount(), 5);
    for (Transform* copy : m_parent->children()) {
        EXPECT_FALSE(copy->gameObject().activeSelf());
    }
    // Pools are filled in the order they were added, so children 0 to 2 are bubbles and 3 to 4 are
    // stars.
    EXPECT_EQ(m_parent->getChild(0)->gameObject().name(), "bubble(Clone)");
    EXPECT_EQ(m_parent->getChild(4)->gameObject().name(), "star(Clone)");
}

// One growth setting for a pool that starts with three copies. The limit counts the pool's whole
// size, not the extra copies: a limit of 5 allows two more, while 2 or 0 is already passed and
// allows none, yet leaves the first three usable.
struct GrowthCase {
    bool canSpawnNews;
    int maxSpawnersNews;
    int copiesHandedOut; // of six requests, each copy put to use
};

class PoolGrowthTest : public ObjectPoolingTest, public testing::WithParamInterface<GrowthCase> {};

TEST_P(PoolGrowthTest, AFullPoolGrowsOnlyWhenAllowedAndUpToItsLimit) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 3});
    m_pool->CanSpawnNews = GetParam().canSpawnNews;
    m_pool->MaxSpawnersNews = GetParam().maxSpawnersNews;
    started();
    std::set<GameObject*> handedOut;
    int answered = 0;
    bool refused = false;
    for (int i = 0; i < 6; ++i) {
        if (GameObject* copy = use("bubbles")) {
            // After the first null no later request may succeed, since nothing is given back
            // inside this loop.
            EXPECT_FALSE(refused) << "once full, every further request is refused";
            ++answered;
            handedOut.insert(copy);
            // Copies made by growth have to land under the same parent as those made at the start.
            EXPECT_EQ(copy->transform().parent(), m_parent);
        } else {
            refused = true;
        }
    }
    EXPECT_EQ(answered, GetParam().copiesHandedOut);
    // The set drops duplicates, so equal sizes prove that no copy in use was handed out twice.
    EXPECT_EQ(handedOut.size(), std::size_t(answered)) << "all different copies";
    EXPECT_EQ(m_pool->poolDictionary["bubbles"].size(), std::size_t(answered));
    // Refusing a request on a full pool is an ordinary answer and logs nothing, unlike an unknown
    // tag.
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Growth, PoolGrowthTest,
                         testing::Values(GrowthCase{false, 0, 3}, GrowthCase{false, 5, 3},
                                         GrowthCase{true, 5, 5}, GrowthCase{true, 2, 3},
                                         GrowthCase{true, 0, 3}));

TEST_F(ObjectPoolingTest, AnEmptyPoolNeverGrows) {
    // Size 0 is below the limit of 5 and growth is on, so only the want of an existing copy can
    // cause the refusal.
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 0});
    m_pool->CanSpawnNews = true;
    m_pool->MaxSpawnersNews = 5;
    started();
    EXPECT_EQ(use("bubbles"), nullptr) << "there is no copy to copy";
}

TEST_F(ObjectPoolingTest, ACopyNotPutToUseIsHandedOutAgain) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 3});
    started();
    GameObject* first = m_pool->GetObjPool("bubbles");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->activeSelf()) << "handed out inactive";
    // GetObjPool reserves nothing: two requests in a row without activation return the same
    // pointer, so a caller has to activate a copy before asking again.
    EXPECT_EQ(m_pool->GetObjPool("bubbles"), first);
}

TEST_F(ObjectPoolingTest, DeactivatingACopyGivesItBack) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 2});
    started();
    GameObject* first = use("bubbles");
    use("bubbles");
    // Both copies are active and growth has not been switched on, so the third request comes back
    // empty until one is released.
    ASSERT_EQ(use("bubbles"), nullptr);
    first->setActive(false);
    EXPECT_EQ(use("bubbles"), first);
}

TEST_F(ObjectPoolingTest, DeactiveAllFreesEveryCopy) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 2});
    m_pool->addPool({"stars", Ref<GameObject>(m_star), 1});
    started();
    use("bubbles");
    use("bubbles");
    use("stars");
    // Works across all tags, so both the bubbles and the star must be available again.
    m_pool->DeactiveAll();
    for (Transform* copy : m_parent->children()) {
        EXPECT_FALSE(copy->gameObject().activeSelf());
    }
    EXPECT_NE(use("bubbles"), nullptr);
    EXPECT_NE(use("stars"), nullptr);
}

TEST_F(ObjectPoolingTest, AfterDestroyAllEveryRequestIsAMissingPool) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 2});
    started();
    m_pool->DestroyAll();
    // The children are counted a frame later, so the destruction need not be immediate for this to
    // hold.
    frames(1);
    EXPECT_EQ(m_parent->childCount(), 0);
    // The tag itself is gone along with its copies, so this is logged as an unknown pool and not
    // quietly refused as a full one.
    EXPECT_EQ(use("bubbles"), nullptr);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("Error pooling no continebubbles")));
}

TEST_F(ObjectPoolingTest, AnUnknownTagIsLoggedAndAnsweredWithNone) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 1});
    started();
    EXPECT_EQ(use("confetti"), nullptr);
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("Error pooling no contineconfetti")));
}

TEST_F(ObjectPoolingTest, ARepeatedTagStopsTheSetUpThere) {
    m_pool->addPool({"bubbles", Ref<GameObject>(m_bubble), 1});
    m_pool->addPool({"bubbles", Ref<GameObject>(m_star), 1});
    // A valid pool placed after the repeated tag. It is never made, so one dictionary entry and
    // one child remain from the first pool.
    m_pool->addPool({"stars", Ref<GameObject>(m_star), 1});
    started();
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("'bubbles' is used by two pools")));
    EXPECT_EQ(m_pool->poolDictionary.size(), 1u);
    EXPECT_EQ(m_parent->childCount(), 1);
}

TEST_F(ObjectPoolingTest, ListsOfDifferentLengthsAreRefusedWithWhatIsWrong) {
    // The three parallel lists are filled directly, without addPool, to get two tags and two sizes
    // but one prefab. The mismatch is found before any pool is made, so the dictionary stays
    // empty.
    m_pool->poolTags = {"bubbles", "stars"};
    m_pool->poolPrefabs = {Ref<GameObject>(m_bubble)};
    m_pool->poolSizes = {1, 1};
    started();
    EXPECT_THAT(takeErrors(), testing::ElementsAre(HasSubstr("2 poolTags, 1 poolPrefabs")));
    EXPECT_TRUE(m_pool->poolDictionary.empty());
}

} // namespace
