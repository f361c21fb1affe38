// Preloaded into every program the sanitizer build's tests start: a library that a program
// unloads stays mapped. Mesa's drivers keep their caches until they are unloaded, which
// happens when SDL closes the display; LeakSanitizer would then report those caches as leaks
// of an unknown module, which no suppression can name. Loaded, they are still reachable.
#include <dlfcn.h>

extern "C" int dlclose(void*) noexcept {
    return 0;
}
