// Counts heap allocations of the whole program, so a benchmark can report how many a
// measured step made and a test can ask for none. Include it in exactly one source file of
// a program: it replaces the program's operator new and delete, every form of them, so that
// whatever one form allocates the matching form frees (the sanitizers check that they match).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace testing_support {

inline std::atomic<long> allocations{0};

inline void* countedAllocation(std::size_t size, std::align_val_t alignment) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    size = size != 0 ? size : 1;
    if (align <= alignof(std::max_align_t)) {
        return std::malloc(size);
    }
    // aligned_alloc takes only whole multiples of the alignment.
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}

inline void* countedAllocationOrThrow(std::size_t size, std::align_val_t alignment) {
    if (void* p = countedAllocation(size, alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

inline constexpr std::align_val_t kPlainAlignment{alignof(std::max_align_t)};

} // namespace testing_support

// GCC takes the free() below, seen through inlining, for a mismatch with new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    return testing_support::countedAllocationOrThrow(size, testing_support::kPlainAlignment);
}
void* operator new[](std::size_t size) {
    return testing_support::countedAllocationOrThrow(size, testing_support::kPlainAlignment);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return testing_support::countedAllocationOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return testing_support::countedAllocationOrThrow(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return testing_support::countedAllocation(size, testing_support::kPlainAlignment);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return testing_support::countedAllocation(size, testing_support::kPlainAlignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return testing_support::countedAllocation(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return testing_support::countedAllocation(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
