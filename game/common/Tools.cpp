/*
 * Holds stateless helpers that take plain values and report bad input by a fallback result, in
 * several cases with a log line, rather than by throwing. The colour and diacritics functions lean
 * on the private text helpers at the top. The package and network questions go through engine
 * services that a run may lack, and a missing service counts as "no".
 */
#include "game/common/Tools.h"

#include "engine/base/QuitRequest.h"
#include "engine/base/Service.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/ConnectivityProbe.h"
#include "engine/platform/InstalledPackages.h"
#include "engine/runtime/Engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utf8proc.h>
#include <utility>

namespace game {
namespace {

using engine::Log;
using engine::Vec2;

// Searches from the start after each removal, because erasing can join a new mark: "00xx" becomes
// "0x", which is removed in turn.
std::string withoutPrefixes(std::string text) {
    for (const std::string_view mark : {"0x", "#"}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.erase(at, mark.size());
        }
    }
    return text;
}

// Pair 1 of "FF8000" is "80", giving 128. The digits must already be checked as hexadecimal, since
// std::stoul throws on text it can't read.
unsigned byteAt(const std::string& digits, std::size_t pair) {
    return unsigned(std::stoul(digits.substr(pair * 2, 2), nullptr, 16));
}

using Utf8 = std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)>;

// Null when utf8proc rejects the text. The library allocates the result with malloc, so the
// pointer frees it with std::free rather than delete.
Utf8 normalised(const std::string& text, utf8proc_option_t form) {
    utf8proc_uint8_t* out = nullptr;
    const auto* in = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    const utf8proc_ssize_t length = utf8proc_map(in, utf8proc_ssize_t(text.size()), &out, form);
    return Utf8(length < 0 ? nullptr : out, &std::free);
}

// Needs valid, zero-terminated UTF-8, which utf8proc_map's output is; the length of -1 makes
// utf8proc_iterate rely on that. Skipped marks still advance the pointer, as the loop header does
// the stepping.
std::string withoutNonSpacingMarks(const utf8proc_uint8_t* text) {
    std::string kept;
    utf8proc_int32_t codepoint = 0;
    for (utf8proc_ssize_t read = 0; *text != 0; text += read) {
        read = utf8proc_iterate(text, -1, &codepoint);
        if (utf8proc_category(codepoint) == UTF8PROC_CATEGORY_MN) {
            continue;
        }
        utf8proc_uint8_t bytes[4];
        kept.append(reinterpret_cast<char*>(bytes),
                    std::size_t(utf8proc_encode_char(codepoint, bytes)));
    }
    return kept;
}

} // namespace

engine::Color Tools::hexToColor(const std::string& hex) {
    const std::string digits = withoutPrefixes(hex);
    const bool allHex = std::all_of(digits.begin(), digits.end(),
                                    [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!allHex || (digits.size() != 6 && digits.size() != 8)) {
        Log::error("hexToColor: '{}' is not six or eight hexadecimal digits; using magenta", hex);
        return kMalformedColor;
    }
    const unsigned alpha = digits.size() == 8 ? byteAt(digits, 3) : 255;
    return engine::toColor({std::uint8_t(byteAt(digits, 0)), std::uint8_t(byteAt(digits, 1)),
                            std::uint8_t(byteAt(digits, 2)), std::uint8_t(alpha)});
}

float Tools::AngleBetweenVector2(Vec2 vec1, Vec2 vec2) {
    const Vec2 difference = vec2 - vec1;
    const float length = glm::length(difference);
    if (length == 0) {
        return 0;
    }
    // Rounding can push the quotient just past 1, where acos would give NaN, hence the clamp.
    const float cosine = std::clamp(difference.x / length, -1.0f, 1.0f);
    const float degrees = glm::degrees(std::acos(cosine));
    // acos can't tell up from down, so the sign comes from y: from (0, 0) to (0, -3) the cosine is
    // 0, acos gives 90, and the result is -90.
    return vec2.y < vec1.y ? -degrees : degrees;
}

std::optional<std::string> Tools::FirstLetterToUpper(const std::optional<std::string>& str) {
    if (!str) {
        return std::nullopt;
    }
    std::string text = *str;
    const std::size_t count = text.size() < 2 ? text.size() : 1;
    // The unsigned char parameter matters: toupper is undefined for negative values, which bytes
    // above 127 can be as plain char.
    std::transform(text.begin(), text.begin() + std::ptrdiff_t(count), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::vector<int> Tools::GenerateConsecutiveNumbers(int init, int end) {
    const int step = end >= init ? 1 : -1;
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(std::abs(end - init)));
    // Testing for inequality serves both directions, as the step always heads towards `end`.
    for (int n = init; n != end; n += step) {
        numbers.push_back(n);
    }
    return numbers;
}

void Tools::ShuffleNumbers(std::vector<int>& numbers) {
    engine::Random& random = engine::Engine::random();
    const int count = static_cast<int>(numbers.size());
    for (int i = 0; i < count; ++i) {
        // Drawing from i onwards leaves the entries already placed alone; drawing from the whole
        // list each time would favour some orders.
        const int j = random.range(i, count);
        std::swap(numbers[static_cast<std::size_t>(i)], numbers[static_cast<std::size_t>(j)]);
    }
}

std::string Tools::RemoveDiacritics(const std::string& text) {
    // Decomposing splits "é" into "e" and a combining accent, so the accent can be dropped by
    // itself. Letters with no decomposition, such as "ø", stay as they are.
    const Utf8 decomposed = normalised(text, utf8proc_option_t(UTF8PROC_DECOMPOSE));
    if (!decomposed) {
        Log::error("RemoveDiacritics: the text is not UTF-8; kept as it was");
        return text;
    }
    const Utf8 recomposed =
        normalised(withoutNonSpacingMarks(decomposed.get()), utf8proc_option_t(UTF8PROC_COMPOSE));
    return recomposed ? reinterpret_cast<const char*>(recomposed.get()) : text;
}

void Tools::PrintIntArray(const std::vector<int>& n) {
    for (const int number : n) {
        Log::info("{}", number);
    }
}

void Tools::PrintException(const std::string& error) {
    // Logged before the quit request, so the reason precedes the shutdown in the log.
    Log::error("{}", error);
    engine::Engine::quitRequest().request();
}

bool Tools::checkPackageAppIsPresent(const std::string& package) {
    const auto* packages = engine::Service<engine::platform::InstalledPackages>::find();
    if (packages == nullptr) {
        return false;
    }
    const std::vector<std::string> installed = packages->list();
    return std::find(installed.begin(), installed.end(), package) != installed.end();
}

bool Tools::internetNetworkAvailable() {
    auto* probe = engine::Service<engine::platform::ConnectivityProbe>::find();
    return probe != nullptr && probe->internetNetworkAvailable();
}

std::shared_ptr<const engine::platform::ConnectivityAnswer> Tools::askInternetNetwork() {
    if (auto* probe = engine::Service<engine::platform::ConnectivityProbe>::find()) {
        return probe->ask();
    }
    // An answer already settled as false lets callers await it just as they would a real one.
    auto none = std::make_shared<engine::platform::ConnectivityAnswer>();
    none->settle(false);
    return none;
}

// Solves for the crossing as a fraction d / f along p1–p2 and e / f along p3–p4; both must lie in
// 0 … 1. For (0, 0)–(4, 4) against (0, 4)–(4, 0), d and e are -16 and f is -32, so both fractions
// are a half and the point is (2, 2).
bool Tools::lineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, Vec2& intersection) {
    // Franklin Antonio's test: bounding boxes first, then the signs of two cross products.
    const float ax = p2.x - p1.x;
    const float bx = p3.x - p4.x;
    const auto [x1lo, x1hi] = std::minmax(p1.x, p2.x);
    // bx is p3.x - p4.x, so its sign tells which end of the second segment is the lower one.
    if (bx > 0 ? (x1hi < p4.x || p3.x < x1lo) : (x1hi < p3.x || p4.x < x1lo)) {
        return false;
    }
    const float ay = p2.y - p1.y;
    const float by = p3.y - p4.y;
    const auto [y1lo, y1hi] = std::minmax(p1.y, p2.y);
    if (by > 0 ? (y1hi < p4.y || p3.y < y1lo) : (y1hi < p3.y || p4.y < y1lo)) {
        return false;
    }
    const float cx = p1.x - p3.x;
    const float cy = p1.y - p3.y;
    const float d = by * cx - bx * cy;
    const float f = ay * bx - ax * by;
    // Compares d with 0 and f instead of dividing, since f may still be 0 here; the comparisons
    // flip when f is negative. Equality passes, which lets touching ends count.
    if (f > 0 ? (d < 0 || d > f) : (d > 0 || d < f)) {
        return false;
    }
    const float e = ax * cy - ay * cx;
    if (f == 0 || (f > 0 ? (e < 0 || e > f) : (e > 0 || e < f))) {
        return false;
    }
    intersection = {p1.x + d * ax / f, p1.y + d * ay / f};
    return true;
}

} // namespace game
