# The sanitizer build (ORV_SANITIZE, in build/sanitize; docs/checks.md): AddressSanitizer
# for memory faults and leaks, UndefinedBehaviorSanitizer for the rest. Every fault ends the
# program where it happens, so a test that trips one fails instead of logging and going on.
set(orv_sanitize_flags
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${orv_sanitize_flags})
add_link_options(${orv_sanitize_flags})

# Every test started by CTest runs with these options, and so do the apps the end-to-end
# tests start; options already in the environment come last and win.
set(orv_lsan_suppressions ${CMAKE_CURRENT_LIST_DIR}/lsan.supp)
set(orv_sanitize_environment ${CMAKE_BINARY_DIR}/sanitize-environment.cmake)
file(WRITE ${orv_sanitize_environment}
    "set(ENV{ASAN_OPTIONS} \"check_initialization_order=1:strict_init_order=1:\$ENV{ASAN_OPTIONS}\")\n"
    "set(ENV{UBSAN_OPTIONS} \"print_stacktrace=1:\$ENV{UBSAN_OPTIONS}\")\n"
    "set(ENV{LSAN_OPTIONS} \"suppressions=${orv_lsan_suppressions}:\$ENV{LSAN_OPTIONS}\")\n")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
    ${orv_sanitize_environment})
