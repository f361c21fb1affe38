// Lists a component's operations by name, so that event lists bound in a scene and the
// automation driver can call them. A component lists each as a lambda taking nothing or one
// bool, int, float or string:
//
//     void visitOperations(OperationVisitor& ops) override {
//         ops("Restart", [this] { Restart(); });
//         ops("enableTouch", [this](bool on) { enableTouch(on); });
//     }
#pragma once

#include "engine/core/OperationArgument.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class OperationVisitor {
public:
    using Call = std::function<void(const OperationArgument&)>;

    virtual ~OperationVisitor() = default;
    virtual void operation(std::string_view name, ArgumentKind argument, const Call& call) = 0;

    template <class F> void operator()(std::string_view name, F&& f) {
        if constexpr (std::is_invocable_v<F>) {
            operation(name, ArgumentKind::None, [&f](const OperationArgument&) { f(); });
        } else if constexpr (std::is_invocable_v<F, bool> && !std::is_invocable_v<F, std::string>) {
            // bool before int and float: a lambda of int also accepts a bool, so the
            // parameter type is read from the lambda itself.
            using Param = typename ParamOf<decltype(&std::decay_t<F>::operator())>::type;
            operation(name, kindOf<Param>(),
                      [&f](const OperationArgument& a) { f(std::get<Stored<Param>>(a)); });
        } else {
            operation(name, ArgumentKind::String,
                      [&f](const OperationArgument& a) { f(std::get<std::string>(a)); });
        }
    }

private:
    template <class M> struct ParamOf;
    template <class C, class R, class A> struct ParamOf<R (C::*)(A) const> {
        using type = std::decay_t<A>;
    };
    template <class C, class R, class A> struct ParamOf<R (C::*)(A)> {
        using type = std::decay_t<A>;
    };
    template <class P>
    using Stored = std::conditional_t<std::is_same_v<P, bool>, bool,
                                      std::conditional_t<std::is_integral_v<P>, int, float>>;
    template <class P> static constexpr ArgumentKind kindOf() {
        if constexpr (std::is_same_v<P, bool>) {
            return ArgumentKind::Bool;
        } else if constexpr (std::is_integral_v<P>) {
            return ArgumentKind::Int;
        } else {
            return ArgumentKind::Float;
        }
    }
};

// Calls the named operation of a component with the argument converted to what it takes.
// Logs why and returns false when there is no such operation or the argument does not fit.
class Component;
bool callOperation(Component& component, std::string_view name, const OperationArgument& argument);
// Whether the component lists an operation of that name.
bool hasOperation(Component& component, std::string_view name);

} // namespace engine
