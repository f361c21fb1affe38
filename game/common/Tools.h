// Static helpers the game shares: colours from hexadecimal text, a signed angle, text clean-up,
// runs of consecutive numbers and their shuffle (which deal out holes, figure spots, capsule
// colours and cat coats), whether another app is installed, whether the network answers, and
// a segment-intersection test.
#pragma once

#include "engine/math/Math.h"
#include "engine/platform/ConnectivityAnswer.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class Tools {
public:
    // Every "0x" and "#" removed, the first three pairs of hexadecimal digits are red, green
    // and blue bytes; alpha is the fourth pair when exactly eight digits are left, else 255.
    // Text that does not hold six or eight hexadecimal digits gives kMalformedColor, logged.
    static engine::Color hexToColor(const std::string& hex);
    // Opaque magenta: loud enough that a bad colour in a scene is seen at once.
    static constexpr engine::Color kMalformedColor{1, 0, 1, 1};

    // Degrees from +x to vec2 - vec1, 0 … 180, negative when vec2 lies below vec1.
    static float AngleBetweenVector2(engine::Vec2 vec1, engine::Vec2 vec2);

    // None stays none; a text of fewer than two characters is upper-cased whole, a longer one
    // its first character only.
    static std::optional<std::string> FirstLetterToUpper(const std::optional<std::string>& str);

    // The |end - init| numbers from init towards end, end itself left out: (0, 9) gives
    // 0 … 8, (5, 2) gives 5, 4, 3, (3, 3) gives none.
    static std::vector<int> GenerateConsecutiveNumbers(int init, int end);

    // Shuffles in place with the engine's random numbers: for each i, an entry drawn from
    // i … n - 1 swaps with entry i, so every order is equally likely.
    static void ShuffleNumbers(std::vector<int>& numbers);

    // UTF-8 text decomposed (NFD), its non-spacing marks dropped, recomposed (NFC): "é" becomes
    // "e", "ñ" becomes "n". Text that is not UTF-8 comes back as it was, logged.
    static std::string RemoveDiacritics(const std::string& text);

    // Each number logged on a line of its own.
    static void PrintIntArray(const std::vector<int>& n);
    // Logs the text as an error and asks the host to end the run, which closes the stored
    // preferences as it would at any end (each write is on disk already).
    static void PrintException(const std::string& error);

    // Whether the platform's package manager lists the package; the list is read afresh. A run
    // without a package manager lists none.
    static bool checkPackageAppIsPresent(const std::string& package);

    // Whether the internet answers: the platform's connectivity probe, which blocks its caller
    // until the probe page answers or its time-out (at most 2 s) is up. Every fault is false,
    // and so is a run without a probe.
    static bool internetNetworkAvailable();
    // The same question without the wait, for a timed sequence to await frame by frame; a run
    // without a probe answers false at once.
    static std::shared_ptr<const engine::platform::ConnectivityAnswer> askInternetNetwork();

    // Segment p1–p2 against segment p3–p4. True, with the crossing point written to
    // `intersection`, when they meet (touching ends included); false for parallel (also
    // overlapping collinear) or disjoint segments, with `intersection` left as it was.
    static bool lineIntersection(engine::Vec2 p1, engine::Vec2 p2, engine::Vec2 p3, engine::Vec2 p4,
                                 engine::Vec2& intersection);
};

} // namespace game
