// The constant argument a designer gives an operation bound in a scene's event list, or that
// the automation driver passes to an operation it calls.
#pragma once

#include <string>
#include <variant>

namespace engine {

using OperationArgument = std::variant<std::monostate, bool, int, float, std::string>;

enum class ArgumentKind { None, Bool, Int, Float, String };

} // namespace engine
