// The orvendale executable: reads the command line and runs the host.
#include "engine/host/Host.h"
#include "engine/host/ProgramArguments.h"
#include "engine/platform/SystemLanguage.h"
#include "game/GameComponents.h"
#include "game/minigame/MachineAutoplay.h"

#include <algorithm>
#include <CLI/CLI.hpp>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Runs the host with an autoplayer until it has played its games.
int autoplay(engine::Host& host, const game::MachineAutoplay::Settings& settings) {
    // The player is made on the callback's first call, inside the run, so the pointer starts null
    // and later calls reuse the same one. Its results are copied out at every call, so that the
    // code after the run needs only these locals and not the pointer.
    game::MachineAutoplay* player = nullptr;
    bool finished = false;
    bool failed = false;
    int completed = 0;
    // The value handed back to the host is true while games are left to play. Only finished
    // decides it; a failure is noted here and turned into an exit code after the run.
    const int code = host.run([&] {
        if (player == nullptr) {
            player = &game::MachineAutoplay::create(settings);
        }
        player->takeScreenshots();
        finished = player->finished();
        failed = player->failed();
        completed = player->gamesCompleted();
        return !finished;
    });
    // Tested before finished, so a run that both failed and finished exits with 1 and prints no
    // count of games.
    if (failed) {
        return 1;
    }
    if (finished) {
        std::printf("games completed: %d\n", completed);
        if (!settings.screenshotDir.empty()) {
            std::printf("screenshots of every phase: %s\n", settings.screenshotDir.c_str());
        }
    }
    // Also reached when the run ended before the games did; the host's own code then stands and
    // nothing is printed.
    return code;
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures and sounds are big buffers, made and freed in bursts on several threads. glibc's
    // threshold for giving such a buffer its own mapping rises with every one freed, after
    // which freed ones stay in its pools: about 10 MB of resident memory, never used again.
    // A fixed threshold returns each to the system as it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    CLI::App cli{"Orvendale: a capsule-toy machine worked by a cat's paw"};
    engine::HostOptions options;
    options.resourceRoot = engine::defaultResourceRoot(argv[0]);
    // Held apart from options, so that a count given as 0 can be told from no count at all after
    // parsing.
    std::uint64_t frames = 0;
    std::string resources;
    std::string dataDir;
    std::string size;
    std::vector<std::string> screenshots;
    int autoplayGames = 0;
    std::string phaseShots;

    cli.add_flag("--headless", options.display.headless, "Run without a window");
    // A check returns an empty string to accept the value; any other text refuses it and becomes
    // the error message.
    cli.add_option("--size", size, "Window size, WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& s) {
            return engine::parseSize(s) ? std::string{} : "expected WIDTHxHEIGHT, as 1280x720";
        });
    cli.add_flag("--fullscreen", options.display.fullscreen, "Fill the screen");
    cli.add_option("--screenshot", screenshots, "Write a PNG after frame FRAME: FRAME:FILE")
        ->check([](const std::string& s) {
            return engine::parseScreenshot(s) ? std::string{}
                                              : "expected FRAME:FILE, as 30:shot.png";
        });
    cli.add_flag("--automation", options.automation,
                 "Run commands from standard input, answering in JSON on standard output");
    cli.add_option("--frames", frames, "Exit after this many frames");
    cli.add_option("--seed", options.seed, "Seed of every random draw");
    cli.add_option("--scene", options.scene, "Scene to start in, by name or index");
    cli.add_option("--language", options.language,
                   "The player's language for this run instead of the system's, as es or en")
        ->check([](const std::string& s) {
            return engine::languageFromLocale(s) != engine::SystemLanguage::Unknown
                       ? std::string{}
                       : "expected a language code, as en or es";
        });
    cli.add_option("--resources", resources, "Folder of the built-in resources");
    cli.add_option("--data-dir", dataDir, "Folder of the stored preferences");
    // The environment variable supplies the file only when the option is absent from the command
    // line.
    cli.add_option("--services", options.servicesFile,
                   "Services configuration laid over the built-in one (addresses, limits)")
        ->envname("ORVENDALE_SERVICES");
    cli.add_option("--installed-packages", options.installedPackagesFile,
                   "File of the apps installed beside this one, one package id a line");
    cli.add_option("--fixed-dt", options.fixedFrameTime,
                   "Seconds per frame of a headless run, from 0.001 to 0.1 (default 1/60)")
        ->check([](const std::string& s) {
            return engine::parseFrameTime(s) ? std::string{}
                                             : "expected seconds from 0.001 to 0.1, as 0.02";
        });
    cli.add_option("--audio-out", options.audioOut, "Write the sound of the run to a WAV file");
    cli.add_flag("--frame-stats", options.frameStats,
                 "Print where the frames' time went, the start-up time and the peak memory");
    // The check refuses 0 and negative numbers, so 0 after parsing can only mean that the option
    // was not given.
    cli.add_option("--autoplay", autoplayGames, "Play this many whole games as a child would")
        ->check(CLI::PositiveNumber);
    cli.add_option("--screenshot-every-phase", phaseShots,
                   "With --autoplay: a PNG of every phase of every game, into this folder");
    // CLI11 takes a list of arguments last first.
    std::vector<std::string> arguments = engine::programArguments(argc, argv);
    // For example, --size 800x600 is handed over as 800x600, --size.
    std::reverse(arguments.begin(), arguments.end());
    try {
        cli.parse(arguments);
    } catch (const CLI::ParseError& error) {
        // A request for help arrives here as an exception too: exit prints the help and returns 0,
        // while a real error prints its message and returns a nonzero code.
        return cli.exit(error);
    }

    if (cli.count("--frames") > 0) {
        options.frames = frames;
    }
    if (!resources.empty()) {
        options.resourceRoot = resources;
    }
    if (!dataDir.empty()) {
        options.dataDir = dataDir;
    }
    // The pair is width first: 800x600 sets width 800 and height 600. Without a parsed size the
    // display keeps its defaults.
    if (const auto parsed = engine::parseSize(size)) {
        std::tie(options.display.width, options.display.height) = *parsed;
    }
    for (const std::string& shot : screenshots) {
        // Dereferenced untested because the option's check has already made parse refuse any text
        // that parseScreenshot cannot read.
        options.screenshots.push_back(*engine::parseScreenshot(shot));
    }
    engine::Host host(options, game::registerGameComponents);
    if (autoplayGames == 0) {
        return host.run();
    }
    // The player gets the same seed option as the host. The folder for phase pictures is passed on
    // only here, so without --autoplay it has no effect.
    return autoplay(host, {autoplayGames, options.seed, phaseShots});
}
