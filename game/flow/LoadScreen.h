// Shows a logo for half a second, then changes scene through the ChangeScene on its object
// and raises onHide.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace game {

class ChangeScene;

class LoadScreen : public engine::Behaviour {
public:
    engine::EventList onHide;

    // Sets the logo's alpha and every image's below it, keeping their colours.
    void fade(float alpha);

    // A timed sequence, started by this name.
    engine::Sequence hide();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void start() override;

private:
    engine::Color m_logoColor = engine::Color::white();
    engine::Ref<engine::ui::Image> m_image;
    std::vector<engine::Ref<engine::ui::Image>> m_imageChilds;
    engine::Color m_childColor = engine::Color::white();
    engine::Ref<ChangeScene> m_changeScene;
};

} // namespace game
