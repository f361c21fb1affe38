// Plays whole games of the capsule machine as a child would, with synthetic touches on the
// same input path as real fingers: drags the figures into their holes (some onto a wrong hole
// first), taps the lever once too early, then the full machine's lever, taps the capsule
// until it bursts, taps the cat and leaves the show by its back button. It finds everything
// through the machine controller's own fields, so it follows whatever the scene holds.
// Started anywhere but in the machine, it makes the whole trip: waits for the menu, taps the
// minigame's icon, plays its games there, taps the home button and waits to be back in the
// menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class GameControllerMgRirovido;

class MachineAutoplay : public engine::Behaviour {
public:
    struct Settings {
        int games = 1;
        std::uint64_t seed = 0;
        // A PNG for each phase of each game goes here when set.
        std::filesystem::path screenshotDir;
    };

    // Puts an autoplayer into the running world; it survives scene changes.
    static MachineAutoplay& create(const Settings& settings);

    // Writes the screenshots asked for during the last frame. Call between frames: a picture
    // taken during a frame lacks that frame's interface, which is drawn at its end.
    void takeScreenshots();

    bool finished() const { return m_finished; }
    bool failed() const { return m_failed; }
    int gamesCompleted() const { return m_gamesCompleted; }

protected:
    void start() override;
    void update() override;

private:
    engine::Sequence play();
    engine::Sequence playGame();
    engine::Sequence openMachineFromMenu();
    engine::Sequence goHome();
    // Down at `from`, a smooth slide, up at `to`; world points.
    engine::Sequence drag(engine::Vec2 from, engine::Vec2 to);
    engine::Sequence tap(engine::Vec2 at);
    engine::Sequence tapScreen(engine::Vec2 pixels);

    void touch(engine::TouchPhase phase, engine::Vec2 world) const;
    void enterPhase(const std::string& phase);
    void fail(const std::string& why);
    void screenshot(const std::string& phase);
    void screenshotAs(const std::string& stem);
    static GameControllerMgRirovido* findController();
    bool takeMachine();
    engine::Vec2 holeFor(int figureIndex) const;
    engine::Vec2 wrongHoleFor(int figureIndex) const;

    Settings m_settings;
    engine::Random m_random;
    engine::Ref<GameControllerMgRirovido> m_controller;
    std::string m_phase = "starting";
    double m_phaseSince = 0;
    int m_gamesCompleted = 0;
    // Started outside the machine: the games are the middle of a trip from the menu and back.
    bool m_wholeTrip = false;
    bool m_finished = false;
    bool m_failed = false;
    std::vector<std::filesystem::path> m_screenshotsAsked;
};

} // namespace game
