/*
 * Gathers the images and the scene changer of its object once, at start, then lets a timed
 * sequence ask for the scene change and raise the event. Fading is separate from that sequence: it
 * is offered as a named operation and works on the images gathered at start, so images added later
 * are not faded.
 */
#include "game/flow/LoadScreen.h"

#include "engine/core/FieldRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/OperationVisitor.h"
#include "engine/ui/Image.h"
#include "game/flow/ChangeScene.h"

namespace game {

namespace {
constexpr double kLogoSeconds = 0.5;
}

void LoadScreen::visitFields(engine::FieldVisitor& fields) {
    Behaviour::visitFields(fields);
    fields("onHide", onHide);
}

void LoadScreen::visitOperations(engine::OperationVisitor& ops) {
    ops("fade", [this](float alpha) { fade(alpha); });
}

void LoadScreen::start() {
    m_image = gameObject().getComponent<engine::ui::Image>();
    m_changeScene = gameObject().getComponent<ChangeScene>();
    // Without an image on this object the stored colour stays white and only the child images are
    // faded.
    if (m_image) {
        m_logoColor = m_image->color;
    }
    for (engine::ui::Image* image : gameObject().getComponentsInChildren<engine::ui::Image>()) {
        m_imageChilds.emplace_back(image);
    }
    startSequence("hide", hide());
}

engine::Sequence LoadScreen::hide() {
    co_await engine::waitSeconds(kLogoSeconds);
    // A missing ChangeScene skips only the load; onHide is raised either way, and after load() has
    // been called.
    if (m_changeScene) {
        m_changeScene->load();
    }
    onHide.invoke();
}

// The logo's red, green and blue come from the copy taken at start, so a later tint of the logo is
// overwritten here. Each child's colour is read afresh, so its current tint is kept.
void LoadScreen::fade(float alpha) {
    m_logoColor.a = alpha;
    if (m_image) {
        m_image->color = m_logoColor;
    }
    for (const auto& image : m_imageChilds) {
        if (image) {
            m_childColor = image->color;
            m_childColor.a = alpha;
            image->color = m_childColor;
        }
    }
}

} // namespace game
