// A running engine with a 1280 × 720 screen and touch-only input (so the mouse's resting
// place hits nothing), and helpers that build canvases and elements and tap the screen.
#pragma once

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace ui_testing {

inline constexpr engine::Vec2 kScreen{1280, 720};

// Writes the pointer events its subclass takes, as "<label>.<event>", to a journal the test
// reads.
class Journaling : public engine::Behaviour {
public:
    static inline std::vector<std::string>* journal = nullptr;
    std::string label = "j";

protected:
    void note(const char* event) {
        if (journal != nullptr) {
            journal->push_back(label + "." + event);
        }
    }
};

// Takes every pointer event.
class PointerJournal : public Journaling,
                       public engine::ui::PointerEnterHandler,
                       public engine::ui::PointerExitHandler,
                       public engine::ui::PointerDownHandler,
                       public engine::ui::PointerUpHandler,
                       public engine::ui::PointerClickHandler,
                       public engine::ui::BeginDragHandler,
                       public engine::ui::DragHandler,
                       public engine::ui::EndDragHandler {
public:
    void onPointerEnter(const engine::ui::PointerEventData&) override { note("enter"); }
    void onPointerExit(const engine::ui::PointerEventData&) override { note("exit"); }
    void onPointerDown(const engine::ui::PointerEventData&) override { note("down"); }
    void onPointerUp(const engine::ui::PointerEventData&) override { note("up"); }
    void onPointerClick(const engine::ui::PointerEventData&) override { note("click"); }
    void onBeginDrag(const engine::ui::PointerEventData&) override { note("beginDrag"); }
    void onDrag(const engine::ui::PointerEventData&) override { note("drag"); }
    void onEndDrag(const engine::ui::PointerEventData&) override { note("endDrag"); }
};

// Takes presses and clicks but no drags, as a button does, so a drag goes to an ancestor.
class PressJournal : public Journaling,
                     public engine::ui::PointerDownHandler,
                     public engine::ui::PointerUpHandler,
                     public engine::ui::PointerClickHandler {
public:
    void onPointerDown(const engine::ui::PointerEventData&) override { note("down"); }
    void onPointerUp(const engine::ui::PointerEventData&) override { note("up"); }
    void onPointerClick(const engine::ui::PointerEventData&) override { note("click"); }
};

// Hears of a potential drag, and takes drags so that it is the one to hear.
class PotentialDragJournal : public Journaling,
                             public engine::ui::InitializePotentialDragHandler,
                             public engine::ui::DragHandler {
public:
    void onInitializePotentialDrag(const engine::ui::PointerEventData&) override {
        note("potentialDrag");
    }
    void onDrag(const engine::ui::PointerEventData&) override { note("drag"); }
};

// Takes clicks only, so that presses and drags go to whoever else wants them.
class ClickOnly : public engine::Behaviour, public engine::ui::PointerClickHandler {
public:
    int clicks = 0;
    void onPointerClick(const engine::ui::PointerEventData&) override { ++clicks; }
};

class UiFixture : public testing_support::EngineTest {
protected:
    UiFixture() {
        engine::Engine::input().setPlatform(engine::PlatformKind::Android);
        Journaling::journal = &journal;
    }
    ~UiFixture() override { Journaling::journal = nullptr; }

    engine::ui::Canvas& canvas(std::string name = "Canvas", int sortingOrder = 0) {
        auto& c = object(std::move(name)).addComponent<engine::ui::Canvas>();
        c.sortingOrder = sortingOrder;
        return c;
    }
    // An element at `min`..`max` in screen pixels of an unscaled canvas's space.
    engine::ui::RectTransform& element(engine::Component& parent, std::string name,
                                       engine::Vec2 min, engine::Vec2 max) {
        engine::GameObject& o = object(std::move(name));
        o.transform().setParent(&parent.transform(), false);
        auto& rect = o.addComponent<engine::ui::RectTransform>();
        rect.anchorMin = rect.anchorMax = engine::Vec2(0);
        rect.pivot = engine::Vec2(0);
        rect.anchoredPosition = min;
        rect.sizeDelta = max - min;
        return rect;
    }
    engine::ui::Image& image(engine::Component& parent, std::string name, engine::Vec2 min,
                             engine::Vec2 max) {
        return element(parent, std::move(name), min, max)
            .gameObject()
            .addComponent<engine::ui::Image>();
    }
    template <class J = PointerJournal> J& journalOn(engine::Component& on, std::string label) {
        auto& j = on.gameObject().addComponent<J>();
        j.label = std::move(label);
        return j;
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    void touch(engine::TouchPhase phase, engine::Vec2 at, int finger = 0) {
        engine::Engine::input().injectTouch(finger, phase, at);
        frames(1);
    }
    void tap(engine::Vec2 at) {
        touch(engine::TouchPhase::Began, at);
        touch(engine::TouchPhase::Ended, at);
    }
    engine::ui::UiSystem& ui() { return engine::Engine::ui(); }

    std::vector<std::string> journal;
};

} // namespace ui_testing
