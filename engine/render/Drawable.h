// The base of components the renderer draws as a textured rectangle (sprites, world text):
// where they go in the drawing order, and their bounds in the world. While live they are on
// the renderer's list; the order they first went live breaks ties in the drawing order.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Quad.h"
#include "engine/render/Rect.h"
#include "engine/render/SortingLayer.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Drawable : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    // Later orders draw over earlier ones of the same layer; kept within -32768..32767.
    int sortingOrder = 0;

    void visitFields(FieldVisitor& fields) override;

    // False, logged, for a layer the project lacks; the layer stays as it was.
    bool setSortingLayerName(std::string_view name);

    // What to draw this frame, in the object's own space; false draws nothing.
    virtual bool quad(Quad& out) = 0;
    // The world-space rectangle the drawing covers; empty at the object's position when it
    // draws nothing.
    Rect bounds();

    std::uint32_t serial() const { return m_serial; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class Renderer;
    std::int32_t m_slot = -1;
    std::uint32_t m_serial = 0;
};

} // namespace engine
