// A JSON resource of the form {"version": ..., "name": ..., "elements": [T, ...]}, where T is a
// record read by key = field name (ORV_JSON_RECORD). Read once, when it is made; a missing or
// malformed file is logged and leaves it empty.
#pragma once

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "game/localisation/JsonRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

template <class T> struct GameJsonFrame {
    std::string version;
    std::string name;
    std::vector<T> elements;
};

template <class T>
void readJsonValue(const nlohmann::json& json, const std::string& path, GameJsonFrame<T>& record) {
    requireJsonRecord(json, path);
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ORV_JSON_READ_MEMBER, version, name, elements))
}

template <class T> class GameJSON {
public:
    // `path` with or without its ".json".
    explicit GameJSON(std::string_view path) {
        if (path.ends_with(".json")) {
            path.remove_suffix(5);
        }
        const std::string file = std::string(path) + ".json";
        engine::ResourceRead<std::string> text = engine::Engine::resources().loadText(file);
        if (!text) {
            engine::Log::error("GameJSON: {}: {}", file, text.error());
            return;
        }
        if (std::optional<GameJsonFrame<T>> frame = readJsonRecord<GameJsonFrame<T>>(*text, file)) {
            m_frame = std::move(*frame);
        }
        m_text = std::move(*text);
    }

    const std::string& getName() const { return m_frame.name; }
    const std::string& getVersion() const { return m_frame.version; }
    const std::vector<T>& getElements() const { return m_frame.elements; }
    // None, logged, for a position past the elements.
    const T* getElement(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_frame.elements.size()) {
            engine::Log::error("GameJSON '{}': no element {} among {}", m_frame.name, index,
                               m_frame.elements.size());
            return nullptr;
        }
        return &m_frame.elements[static_cast<std::size_t>(index)];
    }
    // Writes the file's text to the log.
    void print() const { engine::Log::info("{}", m_text); }

private:
    GameJsonFrame<T> m_frame;
    std::string m_text;
};

} // namespace game
