/*
 * Builds sprites from a texture, either for a PNG resource with optional settings beside it or
 * directly for calling code. Every route ends in the four-argument create, which checks the
 * texture, area and scale before it makes the object. loadAsset starts from defaults for the whole
 * image, lets the settings text overwrite some of them and passes the result on.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::json;

struct SpriteSettings {
    Rect area;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
};

bool numbers(const json& j, std::size_t count) {
    if (!j.is_array() || j.size() != count) {
        return false;
    }
    for (const json& each : j) {
        if (!each.is_number()) {
            return false;
        }
    }
    return true;
}

// The settings file's changes to `settings`, or an error message.
std::string readSettings(const std::string& text, SpriteSettings& settings) {
    // Exceptions are off and comments are allowed; a syntax error gives a discarded value, which
    // is not an object and so fails the next check.
    const json j = json::parse(text, nullptr, false, true);
    if (!j.is_object()) {
        return "not a JSON object";
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "pivot" && numbers(value, 2)) {
            settings.pivot = {value[0].get<float>(), value[1].get<float>()};
        } else if (key == "pixelsPerUnit" && value.is_number()) {
            settings.pixelsPerUnit = value.get<float>();
        } else if (key == "rect" && numbers(value, 4)) {
            settings.area = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                             value[3].get<float>()};
        } else {
            // An unknown key or a value of the wrong shape refuses the whole file, so a misspelt
            // key is reported instead of ignored.
            return "'" + key +
                   "' is not pivot [x, y], pixelsPerUnit (a number) or rect [x, y, w, h]";
        }
    }
    return {};
}

} // namespace

std::shared_ptr<Sprite> Sprite::loadAsset(Resources& resources, std::string_view path) {
    std::shared_ptr<const Texture> texture = resources.load<Texture>(path);
    if (!texture) {
        return nullptr;
    }
    SpriteSettings settings;
    settings.area = {0, 0, float(texture->width()), float(texture->height())};
    const std::string settingsPath = std::string(path) + ".sprite";
    if (ResourceRead<std::string> text = resources.loadText(settingsPath)) {
        if (std::string problem = readSettings(*text, settings); !problem.empty()) {
            Log::error("Sprite '{}': {}.json: {}", path, settingsPath, problem);
            return nullptr;
        }
    } else if (!text.missing()) {
        // Only a missing file means the defaults; one that is there but cannot be read fails the
        // sprite.
        Log::error("Sprite '{}': its settings {}", path, text.error());
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite =
        create(std::move(texture), settings.area, settings.pivot, settings.pixelsPerUnit);
    if (sprite) {
        sprite->setResourcePath(std::string(path));
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture, Rect area,
                                       Vec2 pivot, float pixelsPerUnit) {
    if (!texture) {
        Log::error("Sprite: there is no texture");
        return nullptr;
    }
    const Rect whole{0, 0, float(texture->width()), float(texture->height())};
    const bool inside = area.width > 0 && area.height > 0 && area.x >= 0 && area.y >= 0 &&
                        area.x + area.width <= whole.width && area.y + area.height <= whole.height;
    // The scale test is a negation so that NaN, which compares false with everything, is refused
    // along with zero and negatives.
    if (!inside || !(pixelsPerUnit > 0)) {
        Log::error("Sprite '{}': area [{}, {}, {}, {}] of a {}x{} texture at {} pixels per unit "
                   "cannot be drawn",
                   texture->resourcePath(), area.x, area.y, area.width, area.height,
                   texture->width(), texture->height(), pixelsPerUnit);
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->m_texture = std::move(texture);
    sprite->m_area = area;
    sprite->m_pivot = pivot;
    sprite->m_pixelsPerUnit = pixelsPerUnit;
    sprite->m_pieces = sprite->m_texture->coverage().pieces(area);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture) {
    if (!texture) {
        // The empty area is never examined: the other create refuses the null texture first and
        // logs it.
        return create(nullptr, {});
    }
    // The size must be read before the move below empties the pointer.
    const Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return create(std::move(texture), whole);
}

Rect Sprite::localBounds() const {
    const Vec2 size = Vec2(m_area.width, m_area.height) / m_pixelsPerUnit;
    // A 200x100 area at 100 pixels per unit is 2x1 units; with pivot {0.5, 0} the result is {-1,
    // 0, 2, 1}.
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

} // namespace engine
