// The bits of one value read as another type of the same size. std::bit_cast is missing from
// the web toolchain's libc++ (13); the builtin under it is in every compiler the engine builds
// with.
#pragma once

#include <type_traits>

namespace engine {

template <class To, class From> constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bitCast needs types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

} // namespace engine
