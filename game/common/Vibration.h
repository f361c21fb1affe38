// The device's vibrator for game code, through the platform's vibrator service: a buzz of the
// default length or of a given one, a pattern of waits and buzzes, and a cancel.
#pragma once

#include <vector>

namespace game {

class Vibration {
public:
    static void Vibrate();
    static void Vibrate(long milliseconds);
    // Alternating waits and buzzes in milliseconds, starting with a wait; repeat is the index
    // to loop from, -1 for once.
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void InstantVibrate(int Time);
    static void Cancel();
    static bool HasVibrator();
    static bool isAndroid();
};

} // namespace game
