/*
 * Translates SDL events into the engine's own, one for each successful poll. poll() draws from
 * SDL's queue and passes each event to fromSdl(), which picks a reader by type and returns nothing
 * for what the engine ignores. No state is kept between calls, so events come out in SDL's order.
 */
#include "engine/platform/desktop/SdlEventPump.h"

#include <SDL_events.h>
#include <SDL_touch.h>

namespace engine::platform {
namespace {

int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        // Other buttons, such as the side ones, are still reported, with -1 as their index.
        return -1;
    }
}

std::optional<InputEvent> fromFinger(const SDL_TouchFingerEvent& finger) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) {
        return std::nullopt;
    }
    const InputEvent::Type type = finger.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                                  : finger.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                                : InputEvent::Type::FingerMove;
    // SDL gives finger positions as fractions of the window and mouse positions in window
    // coordinates, and both pass through unscaled. In the middle of an 800 by 600 window a finger
    // reads 0.5, 0.5 and the mouse 400, 300.
    return InputEvent{.type = type,
                      .device = finger.touchId,
                      .finger = finger.fingerId,
                      .position = {finger.x, finger.y}};
}

std::optional<InputEvent> fromButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID) {
        return std::nullopt;
    }
    return InputEvent{.type = button.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown
                                                                 : InputEvent::Type::MouseButtonUp,
                      .position = {float(button.x), float(button.y)},
                      .button = buttonIndex(button.button)};
}

std::optional<InputEvent> fromKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (sym != SDLK_ESCAPE && sym != SDLK_AC_BACK) {
        return std::nullopt;
    }
    // A held key keeps producing events; they are passed on marked as repeats, so the reader can
    // tell them from the first press.
    return InputEvent{.type = InputEvent::Type::KeyDown,
                      .key = sym == SDLK_ESCAPE ? InputEvent::Key::Escape : InputEvent::Key::Back,
                      .repeat = key.repeat != 0};
}

} // namespace

std::optional<InputEvent> fromSdl(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return fromFinger(event.tfinger);
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            return std::nullopt;
        }
        return InputEvent{.type = InputEvent::Type::MouseMove,
                          .position = {float(event.motion.x), float(event.motion.y)}};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return fromButton(event.button);
    case SDL_KEYDOWN:
        return fromKey(event.key);
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) {
            return std::nullopt;
        }
        return InputEvent{.type = InputEvent::Type::FocusLost};
    // An app sent to the background is reported as a loss of focus, so readers have one case to
    // handle.
    case SDL_APP_WILLENTERBACKGROUND:
        return InputEvent{.type = InputEvent::Type::FocusLost};
    case SDL_QUIT:
        return InputEvent{.type = InputEvent::Type::Quit};
    default:
        return std::nullopt;
    }
}

bool SdlEventPump::poll(InputEvent& event) {
    SDL_Event sdl;
    // Ignored events are skipped here, because returning false for one would look like an empty
    // queue while later events still wait. The caller's event is left untouched on false.
    while (SDL_PollEvent(&sdl) != 0) {
        if (const std::optional<InputEvent> read = fromSdl(sdl)) {
            event = *read;
            return true;
        }
    }
    return false;
}

} // namespace engine::platform
