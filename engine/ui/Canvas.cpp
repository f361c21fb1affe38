/*
 * Lays out a canvas and everything below it for a given screen size, and gathers the live graphics
 * and drawables under it. Layout runs from the top down: the root is sized and scaled to its frame
 * first, then each element is settled before its children, which are measured against it. A canvas
 * is registered with the UI system only while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/base/Service.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// The order within an element matters: the fitter sets the anchors and size that applyLayout then
// uses, and the grid arranges once its own element is laid out but before the recursion reaches
// the children. An inactive object is skipped with its whole subtree.
void layoutBelow(const Transform& parent) {
    for (Transform* child : parent.children()) {
        GameObject& object = child->gameObject();
        if (!object.activeInHierarchy()) {
            continue;
        }
        if (auto* fitter = object.getComponent<AspectRatioFitter>();
            fitter && fitter->isActiveAndEnabled()) {
            fitter->fit();
        }
        if (auto* rect = object.getComponent<RectTransform>()) {
            rect->applyLayout();
        }
        if (auto* grid = object.getComponent<GridLayoutGroup>();
            grid && grid->isActiveAndEnabled()) {
            grid->arrange();
        }
        layoutBelow(*child);
    }
}

// The live components of kind T at and below the object, in hierarchy order. Walks the
// components in place: a list made per object would cost an allocation each frame.
template <class T> void collectBelow(const GameObject& object, std::vector<const T*>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (const auto& component : object.components()) {
        const auto* wanted = dynamic_cast<const T*>(component.get());
        // The component is asked whether it is enabled, since T need only be something a component
        // can be cast to. Results are appended and the list is never cleared here; the walk also
        // goes on through canvases nested below.
        if (wanted != nullptr && component->isActiveAndEnabled()) {
            out.push_back(wanted);
        }
    }
    for (const Transform* child : object.transform().children()) {
        collectBelow(child->gameObject(), out);
    }
}

} // namespace

void Canvas::visitFields(FieldVisitor& fields) {
    Component::visitFields(fields);
    fields("renderMode", renderMode);
    fields("worldCamera", worldCamera);
    fields("planeDistance", planeDistance);
    fields("sortingLayer", sortingLayer);
    fields("sortingOrder", sortingOrder);
}

bool Canvas::isRootCanvas() const {
    const Transform* parent = transform().parent();
    // The search starts at the parent, so the canvas does not find itself.
    return parent == nullptr || parent->gameObject().getComponentInParent<Canvas>() == nullptr;
}

// Falls back to the whole screen when the camera is unset or not live, even in camera mode.
Rect Canvas::frame(Vec2 screenSize) const {
    if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera &&
        worldCamera->isActiveAndEnabled()) {
        return worldCamera->pixelRect();
    }
    return {0, 0, screenSize.x, screenSize.y};
}

void Canvas::layout(Vec2 screenSize) {
    const Rect framed = frame(screenSize);
    const Vec2 size(framed.width, framed.height);
    const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
    m_scaleFactor = scaler ? scaler->scaleFor(size) : 1.0f;
    auto& root = *gameObject().getComponent<RectTransform>();
    root.anchorMin = root.anchorMax = Vec2(0);
    root.pivot = Vec2(0.5f);
    // The size is divided by the factor that the local scale multiplies back: a 1920 by 1080 frame
    // at factor 2 gives a 960 by 540 root, which still covers the frame.
    root.sizeDelta = size / m_scaleFactor;
    root.anchoredPosition = framed.center();
    // The frame places the canvas, whatever object it hangs under.
    transform().setPosition({framed.center().x, framed.center().y, 0});
    transform().setRotation(identityRotation());
    transform().setLocalScale(Vec3(m_scaleFactor, m_scaleFactor, 1));
    // The root's own grid is handled here because layoutBelow starts with the children.
    if (auto* grid = gameObject().getComponent<GridLayoutGroup>();
        grid && grid->isActiveAndEnabled()) {
        grid->arrange();
    }
    layoutBelow(transform());
}

void Canvas::collectGraphics(std::vector<const Graphic*>& out) const {
    collectBelow(gameObject(), out);
}

void Canvas::collectDrawables(std::vector<const CanvasDrawable*>& out) const {
    collectBelow(gameObject(), out);
}

void Canvas::onEnable() {
    service<UiSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    service<UiSystem>().removeCanvas(*this);
}

} // namespace engine::ui
