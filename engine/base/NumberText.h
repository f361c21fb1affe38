// A whole text read as one number, by std::from_chars's rules: no leading blank or '+', no
// hexadecimal, nothing left over, nothing out of the type's range.
//
// The web toolchain's libc++ (13) reads only whole numbers with std::from_chars, so there a
// real number is read by the C library under the same rules (realFromC); its locale is
// always "C" there, so the decimal point is a '.'.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <version>

namespace engine {

template <class Real> std::optional<Real> realFromC(std::string_view text) {
    static_assert(std::is_same_v<Real, float> || std::is_same_v<Real, double>);
    const bool refused = text.empty() || text.front() == '+' || text.front() == ' ' ||
                         text.front() == '\t' || text.front() == '\n' || text.front() == '\r' ||
                         text.front() == '\f' || text.front() == '\v' ||
                         text.find_first_of("xX") != std::string_view::npos;
    if (refused) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    Real value{};
    if constexpr (std::is_same_v<Real, float>) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    if (errno == ERANGE || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

#if defined(__cpp_lib_to_chars)
inline constexpr bool kCharconvReadsReals = true;
#else
inline constexpr bool kCharconvReadsReals = false;
#endif

template <class Number> std::optional<Number> numberFrom(std::string_view text) {
    if constexpr (std::is_floating_point_v<Number> && !kCharconvReadsReals) {
        return realFromC<Number>(text);
    } else {
        Number value{};
        const char* last = text.data() + text.size();
        const auto [end, error] = std::from_chars(text.data(), last, value);
        if (text.empty() || error != std::errc{} || end != last) {
            return std::nullopt;
        }
        return value;
    }
}

} // namespace engine
