# The sanitizer build (ORV_SANITIZE, in build/sanitize; docs/checks.md): AddressSanitizer
# for memory faults and leaks, UndefinedBehaviorSanitizer for the rest. Every fault ends the
# program where it happens, so a test that trips one fails instead of logging and going on.

# Made before the sanitizer flags are set: it is preloaded into uninstrumented programs too.
add_library(orv_keep_loaded SHARED ${CMAKE_CURRENT_LIST_DIR}/KeepLoaded.cpp)

set(orv_sanitize_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${orv_sanitize_flags})
add_link_options(${orv_sanitize_flags})
# The instrumentation misleads GCC's flow analysis into warnings about sound code (values
# "maybe used uninitialized" inside std::variant); the plain build checks warnings.
add_compile_options(-Wno-maybe-uninitialized)

# Every test started by CTest runs with these options, and so do the apps the end-to-end
# tests start; options already in the environment come last and win. The preloaded library
# comes before the sanitizers' runtime, which is therefore told not to insist on being first.
# LeakSanitizer's record of the dynamic thread-local storage of loaded drivers goes stale here,
# and its exit check then crashes on it ("Tracer caught signal 11" in an app that reads
# to the end of its input), so that record is not kept: intercept_tls_get_addr=0.
set(orv_lsan_suppressions ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
set(orv_sanitize_environment ${CMAKE_BINARY_DIR}/sanitize-environment.cmake)
string(CONCAT orv_environment
    "set(ENV{LD_PRELOAD} \"$<TARGET_FILE:orv_keep_loaded>\")\n"
    "set(ENV{ASAN_OPTIONS} \"verify_asan_link_order=0:intercept_tls_get_addr=0:"
    "check_initialization_order=1:strict_init_order=1:\$ENV{ASAN_OPTIONS}\")\n"
    "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:\$ENV{UBSAN_OPTIONS}\")\n"
    "set(ENV{LSAN_OPTIONS} \"suppressions=${orv_lsan_suppressions}:print_suppressions=0:\$ENV{LSAN_OPTIONS}\")\n")
file(GENERATE OUTPUT ${orv_sanitize_environment} CONTENT "${orv_environment}")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
    ${orv_sanitize_environment})
