// Automation command lines split into words, and each word read as every type a command
// takes. Only CommandError may refuse a word.
#include "engine/automation/CommandError.h"
#include "engine/automation/CommandLine.h"
#include "support/Target.h"

#include <cstddef>

namespace {

template <class Read> void tryReading(Read read) {
    try {
        read();
    } catch (const engine::CommandError&) {
    }
}

} // namespace

void fuzzing::testOneInput(std::span<const std::uint8_t> input) {
    const std::string_view line(fuzzing::textOf(input));
    tryReading([&] {
        const engine::CommandLine command(line);
        for (std::size_t i = 0; i < command.argumentCount(); ++i) {
            tryReading([&] { command.integer(i); });
            tryReading([&] { command.number(i); });
            tryReading([&] { command.choice(i, {"down", "move", "up", "cancel"}); });
        }
    });
}
