/*
 * Settles a scroll list on one item and enlarges it. Touch events lead to getCloseItem(), which
 * picks the item nearest the view's centre; zoomOnItem() scales it up and the others back, and
 * CenterOnItem() slides the content until it sits in the middle. awake() must run first, as it
 * finds the components and records each item's own scale. The running tweens are kept so that a
 * new request can end the old ones before starting its own.
 */
#include "game/common/ScrollZoom.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/touch/TouchHandler.h"

#include <glm/geometric.hpp>
#include <limits>

namespace game {

using engine::Vec3;
using engine::ui::RectTransform;

void ScrollZoom::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("scrollType", scrollType);
    fields("animTime", animTime);
    fields("zoomSize", zoomSize);
    fields("zoomTime", zoomTime);
}

void ScrollZoom::awake() {
    scrollRect = gameObject().getComponent<engine::ui::ScrollRect>();
    maskTransform = gameObject().getComponent<RectTransform>();
    content = scrollRect ? scrollRect->content : nullptr;
    touchHandler = gameObject().getComponent<TouchHandler>();
    if (!content || !maskTransform || !touchHandler) {
        engine::Log::error("ScrollZoom on '{}' needs a ScrollRect with its content and a "
                           "TouchHandler on the same object",
                           gameObject().path());
        return;
    }
    touchHandler->onTouchEnded([this](int id, engine::Vec2 at) { touchEnded(id, at); });
    touchHandler->onTouchMoved([this](int id, engine::Vec2 at) { touchMoved(id, at); });
    // The scales are recorded before any zoom, and zoomOnItem() multiplies these rather than the
    // current ones. An item of scale 1 with a zoomSize of 1.2 therefore stays at 1.2 however often
    // it is chosen, instead of growing to 1.44.
    panelSizes.clear();
    for (const engine::Transform* item : content->transform().children()) {
        panelSizes.push_back(item->localScale());
    }
    zooms.resize(panelSizes.size());
}

void ScrollZoom::start() {
    // The UI's layout pass has placed the items by now, so the nearest one is where it shows.
    if (content) {
        defaultPosition();
    }
}

// Neither the finger nor its position is used, which lets defaultPosition() call this with dummy
// values.
void ScrollZoom::touchEnded(int, engine::Vec2) {
    RectTransform* nearest = getCloseItem();
    CenterOnItem(nearest);
    zoomOnItem(nearest, zoomSize);
}

// While the finger drags, the nearest item is only zoomed; moving the content here would work
// against the drag.
void ScrollZoom::touchMoved(int, engine::Vec2) {
    zoomOnItem(getCloseItem(), zoomSize);
}

void ScrollZoom::defaultPosition() {
    touchEnded(0, {0, 0});
}

// The target should be a direct child of the content. Any other element matches no item in
// zoomOnItem(), so every item would go back to its own scale.
void ScrollZoom::forceToCenterOnItem(engine::GameObject& target) {
    auto* item = target.getComponent<RectTransform>();
    if (item == nullptr) {
        engine::Log::error("ScrollZoom on '{}' cannot centre '{}': it is no UI element",
                           gameObject().path(), target.path());
        return;
    }
    CenterOnItem(item);
    zoomOnItem(item, zoomSize);
}

Vec3 ScrollZoom::viewCentre() const {
    // The transform's position is that of the pivot, so the rectangle's centre is added to reach
    // the middle of the view whatever the pivot.
    return maskTransform->transform().position() + Vec3(maskTransform->rect().center(), 0);
}

RectTransform* ScrollZoom::getCloseItem() const {
    if (!content || !maskTransform) {
        return nullptr;
    }
    const Vec3 centre = viewCentre();
    RectTransform* nearest = nullptr;
    // Starting from infinity lets the first item at a finite distance win; with no items the
    // result stays null, which both CenterOnItem() and zoomOnItem() accept.
    float best = std::numeric_limits<float>::infinity();
    for (const engine::Transform* item : content->transform().children()) {
        auto* rect = item->gameObject().getComponent<RectTransform>();
        const float distance = glm::distance(item->position(), centre);
        // Strictly nearer only, so the earlier item wins a tie.
        if (rect != nullptr && distance < best) {
            best = distance;
            nearest = rect;
        }
    }
    return nearest;
}

void ScrollZoom::CenterOnItem(RectTransform* target) {
    if (target == nullptr || !content) {
        return;
    }
    // Moving the content by this offset carries the item along: with the centre at x 100 and the
    // item at 250, the content shifts by -150.
    const Vec3 offset = viewCentre() - target->transform().position();
    engine::Transform& moved = content->transform();
    Vec3 goal = moved.position() + Vec3(offset.x, offset.y, 0);
    // A list that scrolls along one axis keeps its other coordinate, even where the item lies off
    // the centre line.
    if (scrollType == ScrollType::Y) {
        goal.x = moved.position().x;
    } else if (scrollType == ScrollType::X) {
        goal.y = moved.position().y;
    }
    // A list still gliding from the fling would carry the item off its place again.
    if (auto* scroll = scrollRect.get()) {
        scroll->setVelocity({0, 0});
    }
    // Two moves running at once would pull the content towards different goals.
    centring.kill();
    if (animTime != 0) {
        centring = engine::Tweens::move(moved, goal, animTime);
    } else {
        moved.setPosition(goal);
    }
}

void ScrollZoom::zoomOnItem(RectTransform* target, float scale) {
    if (target == nullptr || !content) {
        return;
    }
    const auto& items = content->transform().children();
    // Scales and tweens are matched to the items by child index, so the order must stay as it was
    // in awake(). Items added beyond the recorded count are left alone.
    for (std::size_t i = 0; i < items.size() && i < panelSizes.size(); ++i) {
        const bool centred = items[i] == &target->transform();
        zooms[i].kill();
        zooms[i] =
            engine::Tweens::scale(*items[i], panelSizes[i] * (centred ? scale : 1.0f), zoomTime);
    }
}

} // namespace game
