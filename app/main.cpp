// The orvendale executable: reads the command line and runs the host.
#include "engine/host/Host.h"
#include "game/GameComponents.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App cli{"Orvendale: a capsule-toy machine worked by a cat's paw"};
    engine::HostOptions options;
    options.resourceRoot = engine::defaultResourceRoot(argv[0]);
    options.dataDir = engine::defaultDataDir();
    std::uint64_t frames = 0;
    std::string resources;
    std::string dataDir;

    cli.add_flag("--headless", options.headless, "Run without a window");
    cli.add_option("--frames", frames, "Exit after this many frames");
    cli.add_option("--seed", options.seed, "Seed of every random draw");
    cli.add_option("--scene", options.scene, "Scene to start in, by name or index");
    cli.add_option("--resources", resources, "Folder of the built-in resources");
    cli.add_option("--data-dir", dataDir, "Folder of the stored preferences");
    cli.add_option("--fixed-dt", options.fixedFrameTime, "Seconds per frame of a headless run")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(cli, argc, argv);

    if (cli.count("--frames") > 0) {
        options.frames = frames;
    }
    if (!resources.empty()) {
        options.resourceRoot = resources;
    }
    if (!dataDir.empty()) {
        options.dataDir = dataDir;
    }
    return engine::Host(options, game::registerGameComponents).run();
}
