// Why an automation command was refused: a bad argument, a missing object. The driver turns it
// into an ok:false answer and goes on with the next command.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class CommandError : public std::runtime_error {
public:
    explicit CommandError(const std::string& reason) : std::runtime_error(reason) {}
};

} // namespace engine
