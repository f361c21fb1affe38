// One automation command split into words. Blanks separate words; double quotes keep blanks
// inside one ("Main Camera"), and a backslash inside quotes escapes a quote or a backslash.
// The typed readers refuse a word that is not wholly a value of their type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CommandLine {
public:
    // Throws CommandError for an unterminated quote.
    explicit CommandLine(std::string_view line);

    bool empty() const { return m_words.empty(); }
    const std::string& name() const { return m_words.front(); }
    // Words after the command's name.
    std::size_t argumentCount() const { return m_words.empty() ? 0 : m_words.size() - 1; }
    const std::string& argument(std::size_t index) const { return m_words.at(index + 1); }

    std::int64_t integer(std::size_t index) const;
    double number(std::size_t index) const;
    // A number that a float holds without becoming infinite.
    float floatNumber(std::size_t index) const;
    // One of `choices`, by position.
    std::size_t choice(std::size_t index, const std::vector<std::string_view>& choices) const;

private:
    std::vector<std::string> m_words;
};

} // namespace engine
