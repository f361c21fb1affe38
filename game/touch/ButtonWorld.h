// A button made of a world object with a 2D collider: a press plays its sound, shows its
// pressed sprite, bounces its scale or plays its skeleton's "button" animation, and raises
// onTouched `time` seconds later. While a skeleton button's press runs, every world button
// waits, so a child cannot start two at once.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldRef.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventHandlers.h"

namespace game {

enum class TypeButtonWorld { None = 0, SpriteSwap = 1, ScaleAnimation = 2, SpineSkeleton = 3 };

} // namespace game

template <> struct engine::EnumInfo<game::TypeButtonWorld> {
    static constexpr EnumMember members[] = {
        {"None", 0}, {"SpriteSwap", 1}, {"ScaleAnimation", 2}, {"SpineSkeleton", 3}};
};

namespace game {

class ButtonWorld : public engine::Behaviour,
                    public engine::ui::MouseDownHandler,
                    public engine::ui::MouseUpHandler {
public:
    // False while a skeleton button's press runs; shared by every world button.
    static inline bool corrutineFinished = true;

    TypeButtonWorld type = TypeButtonWorld::None;
    // The uniform scale a ScaleAnimation press bounces to.
    float scale = 1.2f;
    // Seconds from the press to onTouched.
    float time = 0;
    engine::AssetRef<engine::Sprite> pressedSprite;
    engine::EventList onTouched;

    void onMouseDown() override;
    void onMouseUp() override;

    void visitFields(engine::FieldVisitor& fields) override;

protected:
    void start() override;
    // A skeleton press whose object goes away mid-way would leave every world button
    // blocked for the rest of the run: its block ends with it.
    void onDisable() override;
    void onDestroy() override;

private:
    void bounce();
    void playSkeleton(const char* animation);
    engine::Sequence action();
    void endBlock();

    engine::Vec3 originalScale{1, 1, 1};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::AssetRef<engine::Sprite> normalSprite;
    engine::Ref<engine::AudioSource> Audio;
    // This button's skeleton press is the one blocking the others.
    bool m_blocking = false;
};

} // namespace game
