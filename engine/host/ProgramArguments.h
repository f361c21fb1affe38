// The program's arguments, without its name: the command line's, or in the browser, which has
// none, those of the page's address (PageQuery.h) after the folder of the page's packaged
// resources. What the address asked for and may not have is logged.
#pragma once

#include <string>
#include <vector>

namespace engine {

std::vector<std::string> programArguments(int argc, char** argv);

} // namespace engine
