// Where the app's outside services live and how far it trusts them: one record per section of
// the services configuration file (resources/services.json, or the one `--services` names).
// engine/host/ServicesConfigFile reads it; each backend takes the section it needs.
#pragma once

#include "engine/platform/AdsSettings.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine::platform {

// The page that tells whether the internet can be reached: it answers 200 to 298 and carries
// the marker within the first 80 characters of its body.
struct ProbeSettings {
    std::string address;
    std::string marker;
    double timeoutSeconds = 2.0; // at most 2 s: a caller on the frame thread waits this long
};

// The maker's own web server: icons under "/assets/api/", the privacy policy.
struct MakerSettings {
    std::string webServer;
};

// The remote-configuration document: a JSON object of keys to strings.
struct RemoteConfigSettings {
    std::string address;
};

// Events go to a file in the data folder, and to the collector when one is named.
struct AnalyticsSettings {
    std::string collector;         // empty: the file alone
    std::size_t batchSize = 100;   // events in one post
    double retrySeconds = 1.0;     // the first wait after a failed post; doubles on each failure
    double maxRetrySeconds = 60.0; // the longest wait between attempts
};

// The app store's web details pages.
struct StoreSettings {
    std::string base;
};

// How far any web request may go.
struct WebLimits {
    double connectTimeoutSeconds = 5.0;
    double totalTimeoutSeconds = 20.0;
    std::size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 3;
    int maxPictureSide = 2048; // pixels, across and down
};

// What the desktop's package manager stands in for lists as installed (docs/platform.md).
struct InstalledPackagesSettings {
    std::vector<std::string> packages;
};

struct ServicesConfig {
    ProbeSettings probe;
    MakerSettings maker;
    RemoteConfigSettings remoteConfig;
    AnalyticsSettings analytics;
    StoreSettings store;
    WebLimits web;
    AdsSettings ads;
    InstalledPackagesSettings installedPackages;
};

} // namespace engine::platform
