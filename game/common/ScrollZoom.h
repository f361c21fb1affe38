// Snaps a scrolling list of UI items: when the finger lifts, the item nearest the centre of
// the list's view slides into the centre and grows, and the others shrink back to their own
// scale; while the finger moves, only which item is enlarged follows it. It sits on the
// scroll view's object, beside the touch dispatcher it listens to.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace game {

class TouchHandler;

class ScrollZoom : public engine::Behaviour {
public:
    // Which axes centring moves the content along.
    enum class ScrollType { X = 0, Y = 1, ANY = 2 };

    ScrollType scrollType = ScrollType::X;
    // Seconds of the centring slide; 0 jumps.
    float animTime = 0.15f;
    // How much the centred item grows, and the seconds its growing and shrinking take.
    float zoomSize = 1.2f;
    float zoomTime = 0.15f;

    void touchEnded(int touchFingerId, engine::Vec2 touchPosition);
    void touchMoved(int touchFingerId, engine::Vec2 touchPosition);
    // The item whose centre is nearest the view's, the earlier one on a tie; none without
    // items.
    engine::ui::RectTransform* getCloseItem() const;
    void CenterOnItem(engine::ui::RectTransform* target);
    void zoomOnItem(engine::ui::RectTransform* target, float scale);
    void forceToCenterOnItem(engine::GameObject& target);
    void defaultPosition();

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void awake() override;
    void start() override;

private:
    engine::Vec3 viewCentre() const;

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::ui::RectTransform> maskTransform;
    engine::Ref<engine::ui::RectTransform> content;
    engine::Ref<TouchHandler> touchHandler;
    // Each item's own scale, in child order.
    std::vector<engine::Vec3> panelSizes;
    // The running slide and scale tweens: a newer request replaces them, so the last wins.
    engine::Tween centring;
    std::vector<engine::Tween> zooms;
};

} // namespace game

template <> struct engine::EnumInfo<game::ScrollZoom::ScrollType> {
    static constexpr EnumMember members[] = {{"X", 0}, {"Y", 1}, {"ANY", 2}};
};
