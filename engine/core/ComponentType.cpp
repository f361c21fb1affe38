/*
 * Turns the compiler's mangled type names into readable ones, falling back on the mangled text
 * when demangling fails.
 */
#include "engine/core/ComponentType.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string qualifiedTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

std::string unqualifiedTypeName(const char* mangled) {
    std::string name = qualifiedTypeName(mangled);
    // In "a::b::C" the last "::" is at 4, so the name starts at 6: "C".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace engine
