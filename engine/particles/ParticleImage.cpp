#include "engine/particles/ParticleImage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// 1 at the centre to 0 at the rim. The square of a falling parabola has no crease anywhere,
// unlike a linear ramp, whose crease shows as a ring on large particles.
float glow(float distanceFromCentre) {
    const float d = std::min(distanceFromCentre, 1.0f);
    const float inside = 1.0f - d * d;
    return inside * inside;
}

} // namespace

ParticleImage ParticleImage::softDot(int diameter) {
    ParticleImage image;
    const int size = std::max(diameter, 1);
    image.m_width = size;
    image.m_height = size;
    image.m_pixels.reserve(std::size_t(size) * size);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres, so the dot is symmetric about the image's centre.
            const float dx = (x + 0.5f - half) / half;
            const float dy = (y + 0.5f - half) / half;
            image.m_pixels.push_back({1, 1, 1, glow(std::sqrt(dx * dx + dy * dy))});
        }
    }
    return image;
}

} // namespace engine
