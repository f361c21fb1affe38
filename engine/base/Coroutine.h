// The coroutine library's names for the engine's timed sequences. Every standard library the
// desktop builds with has <coroutine>; the libc++ of the web's toolchain (13) still keeps the
// same library under std::experimental, which its clang looks in as well.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// Its clang warns at every coroutine that it will look only in std from the next version on.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif

namespace engine::coro {

#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif

} // namespace engine::coro
