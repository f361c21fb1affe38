// The pointer events a component can take: a component implements the interfaces of the
// events it wants. The event system delivers each event to the nearest object, from the one
// under the pointer up through its ancestors, with a live component implementing it. One
// header for all of them: they are one-line interfaces that are only ever used together.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(const PointerEventData& event) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

// Down and up on the same object, without a drag by another object taking the pointer over in
// between; a drag by the clicked object itself still ends in its click.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

// Sent on the press to the object that would take a drag, before the pointer has moved far
// enough to start one: the moment to stop what a drag would take over (a list still gliding).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(const PointerEventData& event) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

// A world object's collider pressed by the primary pointer, and that press let go (told to
// the object pressed, wherever the pointer is then). These come apart from the pointer
// events above: an interface element in front of the collider does not stop them.
class MouseDownHandler {
public:
    virtual ~MouseDownHandler() = default;
    virtual void onMouseDown() = 0;
};

class MouseUpHandler {
public:
    virtual ~MouseUpHandler() = default;
    virtual void onMouseUp() = 0;
};

} // namespace engine::ui
