/*
 * Supplies the program's arguments without its name, from the page's address in a browser build
 * and from argv elsewhere.
 */
#include "engine/host/ProgramArguments.h"

#if defined(__EMSCRIPTEN__)
#include "engine/host/PageQuery.h"
#include "engine/log/Log.h"
#include "engine/platform/web/PageAddress.h"
#endif

namespace engine {

#if defined(__EMSCRIPTEN__)
// The page's resources are packaged into its file system at this folder (docs/web.md).
constexpr const char* kPackaged = "/resources";

std::vector<std::string> programArguments(int, char**) {
    PageQuery query = readPageQuery(platform::pageQuery(), kPackaged);
    for (const std::string& refused : query.refused) {
        Log::error("The page's address: {} (left out)", refused);
    }
    // The query cannot set this option itself, as the page's table has no "resources".
    query.arguments.insert(query.arguments.begin(), std::string("--resources=") + kPackaged);
    return query.arguments;
}
#else
std::vector<std::string> programArguments(int argc, char** argv) {
    // With argc at 0 there is no name to skip, and the list is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
#endif

} // namespace engine
