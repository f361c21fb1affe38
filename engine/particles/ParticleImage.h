// Pixels made in code for particle systems that name no sprite: a soft round dot, white so
// the particle's colour tints it, opaque at the centre and fading smoothly to nothing at the
// rim, which reads as a glow against the machine.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {

class ParticleImage {
public:
    // A square image `diameter` pixels across (at least 1), straight (not premultiplied) alpha.
    static ParticleImage softDot(int diameter);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Rows top to bottom.
    const std::vector<Color>& pixels() const { return m_pixels; }
    const Color& at(int x, int y) const { return m_pixels[std::size_t(y) * m_width + x]; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace engine
