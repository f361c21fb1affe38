// A funnel: an ordered list of steps reported to the analytics, each at most once per device
// and strictly in order. How far the player got is kept in the stored preferences under the
// funnel's key, so a later run carries on from there.
#pragma once

#include <string>
#include <vector>

namespace game {

class AnalyticsSequence {
public:
    // Carries on from the step stored under `key`, or from the start.
    AnalyticsSequence(std::string eventName, std::string key);

    void setEvents(std::vector<std::string> events);
    // The step of that name, at whichever of its places comes next.
    void saveNextEvent(const std::string& step);
    // Reported and stored only when it is the step after the last one reported.
    void saveNextEvent(short index);

    // The index of the last step reported; -1 when none.
    short lastReported() const { return state; }

private:
    std::string eventName;
    std::string key;
    std::vector<std::string> events;
    short state;
};

} // namespace game
