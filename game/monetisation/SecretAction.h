// A hidden sequence of keys on the parental gate's keypad, and what typing it does. The keys
// are written as key + 1, as the gate records them, so the key 0 is written 1.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace game {

class SecretAction {
public:
    using SecretActionCallback = std::function<void()>;

    static constexpr int SECRET_CODE_LENGTH = 7;

    std::array<int, SECRET_CODE_LENGTH> secretCode{};
    SecretActionCallback secretActionCallback;

    // Whether the sequence begins with every entry of `pass` (true for none, false for more
    // entries than the sequence has).
    bool startsWith(const std::vector<int>& pass) const;
};

} // namespace game
