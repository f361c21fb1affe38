/*
 * Turns live particles into textured triangles once per frame. The constructor hooks the
 * renderer's pre-cull event, and the first call with a new frame number collects the draw list and
 * walks its batches. Each batch that has items is expanded into quads in two buffers, which are
 * reused from batch to batch, and then submitted with its texture and sorting values.
 */
#include "engine/particles/ParticleRenderer.h"

#include "engine/base/Service.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleImage.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace engine {
namespace {

// Large enough that a particle filling a phone screen still looks smooth.
constexpr int kSoftDotPixels = 128;

struct SpriteFrame {
    Vec2 uvTopLeft{0, 0};
    Vec2 uvBottomRight{1, 1};
    float aspect = 1; // width over height
};

SpriteFrame frameOf(const Sprite* sprite) {
    if (sprite == nullptr) {
        return {};
    }
    // The pixel area is divided by the texture size: an area of 64 by 32 at (64, 0) in a 128 by 64
    // texture gives (0.5, 0) to (1, 0.5) and an aspect of 2.
    const Rect area = sprite->area();
    const Vec2 texture(float(sprite->texture().width()), float(sprite->texture().height()));
    return {Vec2(area.x, area.y) / texture,
            Vec2(area.x + area.width, area.y + area.height) / texture, area.width / area.height};
}

} // namespace

ParticleRenderer::ParticleRenderer(Renderer& renderer, const ParticleSystems& systems)
    : m_renderer(renderer), m_systems(systems) {
    m_preCull = renderer.preCull().add([this](Camera&) { submit(service<Time>().frameCount()); });
}

ParticleRenderer::~ParticleRenderer() {
    // The handler captures this, so it must not outlive the object; the renderer must still be
    // alive here.
    m_renderer.preCull().remove(m_preCull);
}

void ParticleRenderer::submit(std::uint64_t frame) {
    // Further cameras in the same frame find its number already stored and add nothing.
    if (frame == m_submittedFrame) {
        return;
    }
    m_submittedFrame = frame;
    m_systems.collect(m_list);
    for (const ParticleDrawList::Batch& batch : m_list.batches()) {
        if (batch.count == 0) {
            continue;
        }
        // Indices count from the start of the vertex buffer, so both are emptied together.
        m_vertices.clear();
        m_indices.clear();
        appendQuads(m_list, batch, m_vertices, m_indices);
        Triangles triangles;
        triangles.texture = batch.sprite ? batch.sprite->sharedTexture() : softDot();
        triangles.vertices = m_vertices;
        triangles.indices = m_indices;
        triangles.sortingLayer = batch.sortingLayer;
        triangles.sortingOrder = batch.orderInLayer;
        triangles.depth = batch.depth;
        triangles.layer = batch.layer;
        m_renderer.submit(triangles);
    }
}

void ParticleRenderer::appendQuads(const ParticleDrawList& list,
                                   const ParticleDrawList::Batch& batch,
                                   std::vector<WorldVertex>& vertices, std::vector<int>& indices) {
    const SpriteFrame frame = frameOf(batch.sprite);
    const Vec2 uv0 = frame.uvTopLeft;
    const Vec2 uv1 = frame.uvBottomRight;
    for (const ParticleDrawList::Item& item : list.itemsOf(batch)) {
        const float radians = glm::radians(item.rotation);
        const Vec2 along(std::cos(radians), std::sin(radians));
        const Vec2 right = along * (item.size * frame.aspect * 0.5f);
        // This is the along direction turned a quarter counter-clockwise. With rotation 90, size 2
        // and aspect 1, right is (0, 1) and up is (-1, 0).
        const Vec2 up = Vec2(-along.y, along.x) * (item.size * 0.5f);
        const Vec2 centre(item.position);
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({centre - right + up, uv0, item.color});
        vertices.push_back({centre + right + up, {uv1.x, uv0.y}, item.color});
        vertices.push_back({centre + right - up, uv1, item.color});
        vertices.push_back({centre - right - up, {uv0.x, uv1.y}, item.color});
        // The two triangles share the diagonal from corner 0 to 2; the second item's corners are
        // vertices 4 to 7.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(first + corner);
        }
    }
}

const std::shared_ptr<const Texture>& ParticleRenderer::softDot() {
    if (!m_softDot) {
        const ParticleImage image = ParticleImage::softDot(kSoftDotPixels);
        m_softDot = Texture::fromPixels(image.width(), image.height(), image.pixels());
    }
    // The reference is to the member, so it lasts no longer than this object.
    return m_softDot;
}

} // namespace engine
