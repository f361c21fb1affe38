// The network's costs to the frame, against the local services server on loopback: frames while
// ten requests stall, beside idle frames right after them (p99 of each); the probe's answer on
// loopback and its time-out on a stalled server; ten thousand analytics events in one frame.
#include "BenchSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/desktop/CurlWebRequests.h"
#include "engine/platform/desktop/FileAnalytics.h"
#include "engine/platform/desktop/HttpConnectivityProbe.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Frame.h"
#include "LocalServicesServer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace engine;
using bench::kFrame;
using bench::quietEngine;
using Clock = std::chrono::steady_clock;

namespace bench {

class Turner : public Behaviour {
public:
    float angle = 0;
    void update() override { angle += 1.5f; }
};

} // namespace bench

namespace {

constexpr platform::WebLimits kLimits{.connectTimeoutSeconds = 5.0, .totalTimeoutSeconds = 600.0};
constexpr double kProbeTimeout = 0.5;

// The 99th percentile of the frames' times, in microseconds.
void reportP99(benchmark::State& state, std::vector<double>& frames) {
    std::sort(frames.begin(), frames.end());
    const std::size_t at = std::min(frames.size() - 1, frames.size() * 99 / 100);
    state.counters["p99_us"] = frames.empty() ? 0.0 : frames[at] * 1e6;
}

// A frame of a thousand updating objects that also asks its requests whether they are done,
// as a game polling its downloads would.
void frames(benchmark::State& state, bool stalling) {
    tools::LocalServicesServer server({});
    server.start();
    server.setFault(tools::ServerFault::Stall);
    platform::CurlWebRequests web(kLimits);
    std::vector<std::shared_ptr<const platform::WebRequest>> requests;
    for (int i = 0; stalling && i < 10; ++i) {
        requests.push_back(web.send({.url = server.address() + "/assets/privacy-policy.txt"}));
    }
    Engine engine(quietEngine());
    for (int i = 0; i < 1000; ++i) {
        Engine::world().createObject("turner").addComponent<bench::Turner>();
    }
    runFrame(engine, kFrame);
    std::vector<double> times;
    times.reserve(1 << 16);
    int done = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        runFrame(engine, kFrame);
        for (const auto& request : requests) {
            done += request->done() ? 1 : 0;
        }
        times.push_back(std::chrono::duration<double>(Clock::now() - began).count());
    }
    if (done > 0) {
        state.SkipWithError("a stalled request ended while it was measured");
    }
    reportP99(state, times);
}

void BM_FrameWhileTenRequestsStall(benchmark::State& state) {
    frames(state, true);
}
BENCHMARK(BM_FrameWhileTenRequestsStall)->Unit(benchmark::kMicrosecond);

// Right after the stalled run, the same frames with nothing under way.
void BM_FrameIdle(benchmark::State& state) {
    frames(state, false);
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);

void probe(benchmark::State& state, tools::ServerFault fault, bool expected) {
    tools::LocalServicesServer server({});
    server.start();
    server.setFault(fault);
    platform::CurlWebRequests web(kLimits);
    platform::HttpConnectivityProbe probe(
        web, {server.address() + "/probe", std::string(tools::LocalServicesServer::kProbeMarker),
              kProbeTimeout});
    for (auto _ : state) {
        if (probe.internetNetworkAvailable() != expected) {
            state.SkipWithError("the probe answered wrongly");
            break;
        }
    }
}

void BM_ProbeOnLoopback(benchmark::State& state) {
    probe(state, tools::ServerFault::None, true);
}
BENCHMARK(BM_ProbeOnLoopback)->Unit(benchmark::kMillisecond);

// The configured time-out is 0.5 s: the answer should come within 0.6 s.
void BM_ProbeOnStalledServer(benchmark::State& state) {
    probe(state, tools::ServerFault::Stall, false);
}
BENCHMARK(BM_ProbeOnStalledServer)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ten thousand events logged and kept, as in one frame; the file grows by each iteration.
void BM_TenThousandEventsInOneFrame(benchmark::State& state) {
    char pattern[] = "/tmp/orv-analytics-bench-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    platform::CurlWebRequests web(kLimits);
    {
        platform::FileAnalytics analytics(folder, {}, web);
        for (auto _ : state) {
            for (std::int64_t i = 0; i < 10000; ++i) {
                analytics.logEvent("burst", {{"index", i}});
            }
            analytics.endFrame();
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_TenThousandEventsInOneFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
