/*
 * Filters the log's lines from a sequence number on, keeping the texts whose level matches
 * exactly.
 */
#include "support/Logged.h"

namespace testing_support {

std::vector<std::string> logged(engine::LogLevel level, std::uint64_t from) {
    std::vector<std::string> texts;
    for (const engine::LogLine& line : engine::Log::linesSince(from)) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

} // namespace testing_support
