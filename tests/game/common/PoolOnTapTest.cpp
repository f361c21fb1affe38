/*
 * Taps the screen and checks when a pooled particle burst appears. A tap passes from the injected
 * touch through PoolOnTap, which must find no collider, button or visible picture under the
 * finger, to the pool, which supplies an inactive copy that is placed and activated.
 * PooledParticleEffect switches the copy off when the burst ends, which returns it to the pool.
 * The fixture lays out one obstacle of each kind, so the place of a tap decides the outcome.
 */
#include "game/common/PoolOnTap.h"

#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/ObjectPooling.h"
#include "game/common/PooledParticleEffect.h"
#include "game/common/WorldViewTest.h"

#include <glm/geometric.hpp>

using namespace engine;
using game::ObjectPooling;

namespace {

// Taps fill a pool of two bursts of bubbles; a toy with a collider sits at world (-2.5, 0),
// a button covers the screen's upper right quarter, a picture the lower right quarter and a
// see-through picture the lower left quarter.
class PoolOnTapTest : public testing_support::WorldViewTest {
protected:
    PoolOnTapTest() {
        GameObject& burst = object("bubbles");
        // The prefab stays inactive: it serves only as the pattern for the copies and must not
        // play a burst of its own.
        burst.setActive(false);
        auto& system = burst.addComponent<ParticleSystem>();
        system.main.duration = 0.5f;
        system.main.looping = false;
        // With half a second of emission and a quarter of lifetime, a burst is over after about
        // 0.75 seconds, or 45 frames.
        system.main.startLifetime = MinMax<float>::of(0.25f);
        burst.addComponent<game::PooledParticleEffect>();
        burst.transform().setPosition({0, 0, -1});

        GameObject& holder = object("pool");
        // Pool and tap handler share this holder, and both are fully set up before it is
        // activated.
        holder.setActive(false);
        m_pool = &holder.addComponent<ObjectPooling>();
        m_pool->objectParent = Ref<Transform>(holder.transform());
        m_pool->addPool({"bubbles", Ref<GameObject>(burst), 2});
        auto& taps = holder.addComponent<game::PoolOnTap>();
        taps.pool = Ref<ObjectPooling>(m_pool);
        taps.tag = "bubbles";
        holder.setActive(true);

        GameObject& toy = object("toy");
        toy.transform().setPosition({-2.5f, 0, 0});
        toy.addComponent<CircleCollider2D>().radius = 0.5f;

        GameObject& canvas = object("Canvas");
        canvas.addComponent<ui::Canvas>();
        GameObject& button = object("button");
        button.transform().setParent(&canvas.transform(), false);
        auto& rect = button.addComponent<ui::RectTransform>();
        rect.anchorMin = {0.5f, 0.5f};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        button.addComponent<ui::Image>();
        button.addComponent<ui::Button>();
        picture(canvas, {0.5f, 0}, {1, 0.5f}, 1);
        picture(canvas, {0, 0}, {0.5f, 0.5f}, 0);
        // Runs one frame so that the pool has filled itself before a test taps.
        frames(1);
    }
    static void picture(GameObject& canvas, Vec2 anchorMin, Vec2 anchorMax, float alpha) {
        GameObject& o = Engine::world().createObject("picture");
        o.transform().setParent(&canvas.transform(), false);
        auto& rect = o.addComponent<ui::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.sizeDelta = {0, 0};
        o.addComponent<ui::Image>().color = {1, 1, 1, alpha};
    }
    // Press and release each get a frame of their own, so a tap takes two frames in all.
    void tap(Vec2 screen) {
        Engine::input().injectTouch(0, TouchPhase::Began, screen);
        frames(1);
        Engine::input().injectTouch(0, TouchPhase::Ended, screen);
        frames(1);
    }
    std::vector<GameObject*> shown() const {
        std::vector<GameObject*> live;
        for (const auto& copy : m_pool->poolDictionary["bubbles"]) {
            // A reference is tested before use, and only active copies count as shown.
            if (copy && copy->activeSelf()) {
                live.push_back(copy.get());
            }
        }
        return live;
    }

    ObjectPooling* m_pool = nullptr;
};

TEST_F(PoolOnTapTest, ATapOnEmptySpaceShowsACopyWhereTheFingerCameDown) {
    // The picture here has alpha 0, so it must let the tap through, unlike the opaque one in the
    // next test.
    tap({375, 125}); // world (-1.25, -1.25), on the see-through picture
    const auto live = shown();
    ASSERT_EQ(live.size(), 1u);
    // x and y come from the finger, while the depth of -1 comes from the prefab.
    EXPECT_NEAR(glm::distance(live[0]->transform().position(), Vec3(-1.25f, -1.25f, -1)), 0, 1e-5)
        << "at its own depth";
    EXPECT_TRUE(live[0]->getComponent<ParticleSystem>()->isPlaying());
}

TEST_F(PoolOnTapTest, TapsOnToysButtonsAndPicturesShowNothing) {
    // Pixel (250, 250) is world (-2.5, 0), the centre of the toy's collider.
    tap({250, 250}); // the toy
    tap({900, 450}); // the button
    tap({900, 100}); // the picture
    EXPECT_TRUE(shown().empty());
}

TEST_F(PoolOnTapTest, AFinishedBurstGoesBackToThePoolForTheNextTap) {
    tap({375, 125});
    tap({125, 400});
    tap({100, 100}); // both copies in use: nothing more
    ASSERT_EQ(shown().size(), 2u);
    // 60 frames outlast the 45 a burst needs, while the six frames of tapping before them do not.
    frames(60);
    EXPECT_TRUE(shown().empty()) << "switched off once finished";
    // The finished copies are only deactivated; destroying them would leave the pool short for the
    // next tap.
    EXPECT_EQ(m_pool->poolDictionary["bubbles"].size(), 2u) << "and kept";
    tap({100, 100});
    EXPECT_EQ(shown().size(), 1u);
}

} // namespace
