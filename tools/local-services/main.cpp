// orv-local-services: the maker's side on loopback, for local play and for trying faults by
// hand. It writes a services configuration that points the app at it, then serves until it
// is sent SIGINT or SIGTERM. The fault can be changed while it runs:
//   curl 'http://127.0.0.1:PORT/control?fault=delay&delay-ms=1500'
#include "LocalServicesServer.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    CLI::App cli{"Serves the maker's side of Orvendale on 127.0.0.1"};
    int port = 0;
    tools::LocalServicesServer::Options options;
    std::string servicesOut;
    std::string faultName = "none";
    int delayMs = 0;
    std::string faultPath;
    cli.add_option("--port", port, "Port on 127.0.0.1 (0: a free one)");
    cli.add_option("--art", options.art, "Folder of the built-in art, for the icons")->required();
    cli.add_option("--store", options.store, "Folder where the collector keeps what it receives");
    cli.add_option("--services-out", servicesOut,
                   "Write a services configuration that points the app here");
    cli.add_option("--fault", faultName,
                   "none, delay, stall, 500, truncated, oversized or not-a-picture")
        ->check([](const std::string& name) {
            return tools::serverFaultNamed(name) ? std::string{} : "unknown fault";
        });
    cli.add_option("--delay-ms", delayMs, "The delay fault's delay");
    cli.add_option("--fault-path", faultPath,
                   "Fault only the answers to paths that begin with this (/assets/api/: icons)");
    CLI11_PARSE(cli, argc, argv);

    // Blocked before any thread starts, so every thread leaves them to sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    tools::LocalServicesServer server(options);
    server.setFault(*tools::serverFaultNamed(faultName), std::chrono::milliseconds(delayMs),
                    faultPath);
    if (!server.start(port)) {
        std::fprintf(stderr, "orv-local-services: cannot serve on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!servicesOut.empty()) {
        // Written whole under another name first, so a reader never sees half of it.
        const std::string partial = servicesOut + ".partial";
        std::ofstream(partial) << server.servicesOverride();
        std::rename(partial.c_str(), servicesOut.c_str());
    }
    std::printf("orv-local-services: serving %s\n", server.address().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
