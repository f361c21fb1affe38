// Sets a minigame's canvas up to be drawn through "Main Camera" in front of everything else,
// puts its home button (the canvas's first child) in the top corner that suits the scene's
// orientation, and gives the main camera the aspect fitter for that orientation. The scene's
// name says which: it holds "Portrait" or "Landscape".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

namespace game {

class CanvasBaseMinigames : public engine::Behaviour {
public:
    enum class Orientation { Left = 0, Right = 1, Custom = 2 };

    Orientation position = Orientation::Left;

    void visitFields(engine::FieldVisitor& fields) override;
    void visitOperations(engine::OperationVisitor& ops) override;

    void CalculatePosition();

protected:
    void awake() override;

private:
    void setUpCanvas();
    void placeHomeButton();
    void fitCamera();

    engine::Ref<engine::ui::Canvas> myCanvas;
    engine::Ref<engine::GameObject> myCam;
    engine::SceneInfo myScene;
    engine::Ref<engine::ui::RectTransform> homeButton;
};

} // namespace game

template <> struct engine::EnumInfo<game::CanvasBaseMinigames::Orientation> {
    static constexpr EnumMember members[] = {{"Left", 0}, {"Right", 1}, {"Custom", 2}};
};
