// Keeps a particle system's scene fields inside the values the simulation can work with. A
// value outside is logged with the object and field it came from, then replaced by the
// nearest safe one, so a bad scene value never stalls or floods a frame.
#pragma once

#include <spdlog/fmt/fmt.h>
#include <string_view>

namespace engine {

class ParticleFieldCheck {
public:
    explicit ParticleFieldCheck(std::string_view objectName) : m_objectName(objectName) {}

    // NaN counts as out of range, so it is replaced too.
    template <class T> void atLeast(std::string_view field, T& value, T minimum) {
        if (!(value >= minimum)) {
            report(field, fmt::format("{} is below {}, so {} is used", value, minimum, minimum));
            value = minimum;
        }
    }
    template <class T> void atMost(std::string_view field, T& value, T maximum) {
        if (!(value <= maximum)) {
            report(field, fmt::format("{} is above {}, so {} is used", value, maximum, maximum));
            value = maximum;
        }
    }
    template <class T> void between(std::string_view field, T& value, T minimum, T maximum) {
        atLeast(field, value, minimum);
        atMost(field, value, maximum);
    }
    // Moves a value into [minimum, maximum] and says whether it had to; NaN goes to the minimum.
    template <class T> static bool fit(T& value, T minimum, T maximum) {
        if (value >= minimum && value <= maximum) {
            return false;
        }
        value = value > maximum ? maximum : minimum;
        return true;
    }
    // Logs "<field> <problem>"; the problem says what was done about it.
    void report(std::string_view field, std::string_view problem) const;

private:
    std::string_view m_objectName;
};

} // namespace engine
