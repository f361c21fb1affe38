// The program's arguments from the query of the web page's address
// (?autoplay=3&language=es&headless), for the browser, which has no command line.
//
// Anyone can write an address, so a query sets only the options that choose how a run plays
// (a table of them in PageQuery.cpp), never one that names a file or a folder anywhere: the
// page's resources are the packaged ones and its data folder is its own. The services
// configuration laid over the built-in one (services=offline.json) is one of the page's
// packaged files, named by its bare name and found in `packaged`. Keys and values are
// percent-decoded ('+' is a space); a key that is no such option, a value a flag does not
// take, an empty value or one with a control character is refused, with the reason, and
// the rest of the query still counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PageQuery {
    // As a command line would give them, without the program's name: "--autoplay=3",
    // "--headless".
    std::vector<std::string> arguments;
    // One line for each part of the query left out: what and why.
    std::vector<std::string> refused;
};

PageQuery readPageQuery(std::string_view query, const std::string& packaged);

// "%41+b" as "A b"; none when a '%' is not followed by two hexadecimal digits.
std::optional<std::string> percentDecoded(std::string_view text);

} // namespace engine
