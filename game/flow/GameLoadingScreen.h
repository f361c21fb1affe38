// The one overlay that outlives every scene change and covers the screen while the app moves
// between the main menu and a minigame: a vertical gradient, a character dancing one of five
// dances and a progress bar that pops in and shrinks away, under a fade image tweened between
// `Off` and `On`. Other components find it as the scene object named "GameLoadingScreen".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SkeletonGraphic;
namespace ui {
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace game {

class GameLoadingScreen : public engine::Behaviour {
public:
    enum class Orientation { Portrait = 0, Landscape = 1 };
    using EventHandler = std::function<void()>;

    // The single live instance: the first one made; later copies destroy themselves.
    static inline engine::Ref<GameLoadingScreen> myGameLoadingScreen;

    engine::Ref<engine::GameObject> LoadingScreen;
    // Only its scale is animated.
    engine::Ref<engine::GameObject> progressBar;
    // Has the animations "Dance-1" to "Dance-5".
    engine::Ref<engine::SkeletonGraphic> DancingElf;
    engine::Ref<engine::ui::Image> Fade;
    engine::Color On = engine::Color::white();
    engine::Color Off{1, 1, 1, 0};
    // Seconds: the hold after the load, the uncover and the cover.
    float pauseTime = 0.5f;
    float endTime = 0.5f;
    float startTime = 0.5f;
    // The panel of the overlay's layout, the second child of its first child.
    engine::Ref<engine::ui::RectTransform> myTransform;
    // Which layout the panel was made for; the layout is the scene's.
    Orientation position = Orientation::Landscape;
    EventHandler onCompleteFade;
    // The gradient's stops, bottom first.
    std::vector<engine::Color> backgroundColors;
    engine::Ref<engine::ui::Image> backgroundImage;
    float barProgressBounceTime = 0.3f;
    bool onTransition = false;

    // Covers, loads the named scene, holds and uncovers; dropped during a transition.
    void doTransitionToMg(const std::string& scene);
    // Covers, loads scene index 1 asynchronously, holds and uncovers; dropped during one.
    void doTransitionToMain();
    // Covers, calls onCompleteFade, holds and uncovers; dropped during a transition.
    void doSimpleTransition();
    // Kept after the transition, until replaced.
    void setOnCompleteFade(EventHandler handler);
    void BarProgressAnim(bool on);
    void RandomDance();
    void createBackground();

    // Timed sequences, started by these names.
    engine::Sequence GlobalTransition(std::string scene);
    engine::Sequence LoadingToMain();
    engine::Sequence simpleTransition();

    void visitFields(engine::FieldVisitor& fields) override;
    void visitLiveState(engine::LiveStateVisitor& live) const override;
    void visitOperations(engine::OperationVisitor& ops) override;

protected:
    void awake() override;

private:
    // The first step of every transition; the caller waits startTime after it.
    void cover();
    // The last steps but the finish; the caller waits endTime after it.
    void uncover();
    void finish();
    void tweenFade(engine::Color to, float duration);
    engine::GameObject* overlayChild(int index) const;
};

} // namespace game

template <> struct engine::EnumInfo<game::GameLoadingScreen::Orientation> {
    static constexpr EnumMember members[] = {{"Portrait", 0}, {"Landscape", 1}};
};
