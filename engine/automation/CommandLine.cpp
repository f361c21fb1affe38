/*
 * Splits a line once, in the constructor, and keeps the words; the typed readers then parse the
 * chosen word anew on each call. A reader that refuses a word throws a CommandError quoting it. An
 * index past the last word instead leaves argument() as std::out_of_range, so the argument count
 * has to be checked first.
 */
#include "engine/automation/CommandLine.h"

#include "engine/automation/CommandError.h"
#include "engine/base/NumberText.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

CommandLine::CommandLine(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote groups only at the start of a word: a"b c" gives the two words a"b and c".
        if (line[i] != '"') {
            while (i < line.size() && !isBlank(line[i])) {
                word += line[i++];
            }
            m_words.push_back(std::move(word));
            continue;
        }
        for (++i; i < line.size() && line[i] != '"'; ++i) {
            // The backslash is dropped and whatever follows is kept, so \n gives a plain n.
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
            }
            word += line[i];
        }
        if (i >= line.size()) {
            throw CommandError("unterminated quote");
        }
        // Steps over the closing quote. A pair of quotes with nothing inside still adds an empty
        // word, and text right behind the closing quote starts a new one.
        ++i;
        m_words.push_back(std::move(word));
    }
}

std::int64_t CommandLine::integer(std::size_t index) const {
    const std::optional<std::int64_t> value = numberFrom<std::int64_t>(argument(index));
    if (!value) {
        throw CommandError("'" + argument(index) + "' is not a whole number");
    }
    return *value;
}

double CommandLine::number(std::size_t index) const {
    const std::optional<double> value = numberFrom<double>(argument(index));
    // std::from_chars also reads "inf" and "nan", hence the check for a finite value.
    if (!value || !std::isfinite(*value)) {
        throw CommandError("'" + argument(index) + "' is not a number");
    }
    return *value;
}

float CommandLine::floatNumber(std::size_t index) const {
    const double value = number(index);
    // Compared while still a double: 1e39 fits there but lies beyond a float's 3.4e38, and
    // narrowing it would be undefined.
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        throw CommandError("'" + argument(index) + "' is too large for a float");
    }
    return float(value);
}

std::size_t CommandLine::choice(std::size_t index,
                                const std::vector<std::string_view>& choices) const {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (argument(index) == choices[i]) {
            return i;
        }
    }
    std::string list;
    for (std::string_view c : choices) {
        list += (list.empty() ? "" : "|") + std::string(c);
    }
    throw CommandError("'" + argument(index) + "' is not one of " + list);
}

} // namespace engine
