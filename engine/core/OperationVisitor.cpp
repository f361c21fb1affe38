/*
 * Finds and calls a component's operations by name. Nothing is registered: each request has the
 * component list its operations to a Finder, which picks out the name asked for. A call is made
 * during that listing, after the given argument has been converted to the kind the operation
 * declares.
 */
#include "engine/core/OperationVisitor.h"

#include "engine/base/NumberText.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

#include <optional>

namespace engine {
namespace {

// The result must hold exactly the type wanted, because the operation's call unpacks it with
// std::get, which throws on any other. Int 3 becomes 3.0 for a float and true for a bool, but a
// float is never cut to an int. An operation without an argument accepts and drops whatever is
// given.
std::optional<OperationArgument> convert(const OperationArgument& given, ArgumentKind wanted) {
    const auto* text = std::get_if<std::string>(&given);
    const auto* integer = std::get_if<int>(&given);
    switch (wanted) {
    case ArgumentKind::None:
        return OperationArgument{};
    case ArgumentKind::Bool:
        if (const auto* b = std::get_if<bool>(&given)) {
            return *b;
        }
        if (integer != nullptr) {
            return *integer != 0;
        }
        if (text != nullptr && (*text == "true" || *text == "false")) {
            return *text == "true";
        }
        return std::nullopt;
    case ArgumentKind::Int:
        if (integer != nullptr) {
            return *integer;
        }
        if (text != nullptr) {
            if (auto value = numberFrom<int>(*text)) {
                return *value;
            }
        }
        return std::nullopt;
    case ArgumentKind::Float:
        if (const auto* f = std::get_if<float>(&given)) {
            return *f;
        }
        if (integer != nullptr) {
            return static_cast<float>(*integer);
        }
        if (text != nullptr) {
            if (auto value = numberFrom<float>(*text)) {
                return *value;
            }
        }
        return std::nullopt;
    case ArgumentKind::String:
        if (text != nullptr) {
            return *text;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

class Finder final : public OperationVisitor {
public:
    explicit Finder(std::string_view name) : m_name(name) {}
    void operation(std::string_view name, ArgumentKind argument, const Call& call) override {
        // If a name is listed twice, the first one counts.
        if (!found && name == m_name) {
            found = true;
            // Set before run, which reads the kind to convert the argument.
            kind = argument;
            // hasOperation leaves run empty, so it looks without calling.
            if (run) {
                run(call);
            }
        }
    }
    bool found = false;
    ArgumentKind kind = ArgumentKind::None;
    std::function<void(const Call&)> run;

private:
    std::string_view m_name;
};

} // namespace

bool hasOperation(Component& component, std::string_view name) {
    Finder finder(name);
    component.visitOperations(finder);
    return finder.found;
}

bool callOperation(Component& component, std::string_view name, const OperationArgument& argument) {
    Finder finder(name);
    bool fits = true;
    finder.run = [&](const OperationVisitor::Call& call) {
        if (auto converted = convert(argument, finder.kind)) {
            // The call refers to a lambda that lives only while the component is listing it, so it
            // is used here and not kept for later.
            call(*converted);
        } else {
            fits = false;
        }
    };
    component.visitOperations(finder);
    // Tested before fits, which is still true when no operation was found.
    if (!finder.found) {
        Log::error("'{}' has no operation '{}' on its object '{}'", component.type().name, name,
                   component.gameObject().name());
        return false;
    }
    if (!fits) {
        Log::error("Operation '{}.{}' on '{}' does not take that argument", component.type().name,
                   name, component.gameObject().name());
        return false;
    }
    return true;
}

} // namespace engine
