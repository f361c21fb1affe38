// An orthographic camera looking along its object's forward axis (+z): it shows
// `orthographicSize` world units above and below its centre, across its viewport (a part of
// the screen, normalised, from the lower-left corner). Cameras draw in order of depth, each
// over the ones before; screen points are pixels from the screen's lower-left corner, as
// touches report them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldRef.h"
#include "engine/math/Math.h"
#include "engine/render/Rect.h"

#include <array>

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

template <> struct EnumInfo<CameraClearFlags> {
    static constexpr EnumMember members[] = {{"SolidColor", 0}, {"Depth", 1}, {"Nothing", 2}};
};

class Camera : public Component {
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    float orthographicSize = 5;
    // x, y, width, height, as parts of the screen.
    std::array<float, 4> viewport{0, 0, 1, 1};
    float depth = 0;
    // Only a solid colour clears anything: drawing is flat, there is no depth to clear.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // One bit per object layer; everything by default.
    int cullingMask = -1;

    void visitFields(FieldVisitor& fields) override;

    // The first live camera tagged "MainCamera", or none.
    static Camera* main();
    // Raised for each camera just before it gathers what it will draw.
    static Event<Camera&>& onPreCull();

    bool shows(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
    }
    // The viewport in whole screen pixels from the lower-left corner.
    Rect pixelRect() const;
    float aspect() const;
    // z of a screen point is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // World to viewport pixels, y down from the viewport's upper-left corner, depth in z.
    Mat4 worldToViewportPixels() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Mat4 worldToCamera() const;
    float pixelsPerUnit(const Rect& pixels) const;
};

} // namespace engine
