// Text the page's script made for the program (allocateUTF8: the program's heap, freed here).
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::platform {

inline std::string takePageText(char* text) {
    const std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
    return owned ? std::string(owned.get()) : std::string();
}

} // namespace engine::platform
