/*
 * Turns one or two JSON files into a checked ServicesConfig, or into one line that says which
 * file, place and reason stopped it. The files are parsed and merged first, then unknown sections
 * are refused, and then a table of readers fills the config section by section. Each reader makes
 * a Section, which checks its part of the document and hands out values by key with their kind and
 * range tested. A fault inside a section is thrown and caught in readServicesConfig, so the
 * readers need no error returns and a half-filled config never gets out.
 */
#include "engine/host/ServicesConfigFile.h"

#include "engine/core/JsonFault.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;
using platform::ServicesConfig;

// Reads the members of one section, each required, each at its own JSON path.
class Section {
public:
    // Keeps a pointer into the document, not a copy, so the document must outlive the Section.
    Section(const json& document, std::string_view name,
            std::initializer_list<std::string_view> keys)
        : m_path(jsonPathAt("", name)) {
        // refuseAt has to leave by throwing, since the lookup after it relies on the section being
        // there.
        if (!document.contains(name)) {
            refuseAt(m_path, "missing section");
        }
        m_value = &document.at(std::string(name));
        requireJsonObject(*m_value, m_path, keys);
    }
    // A record inside a section, such as one of a list's, at its own JSON path.
    static Section inside(const json& value, std::string path,
                          std::initializer_list<std::string_view> keys) {
        // The check comes before the path is moved into the new Section; the other way round it
        // would report an emptied path.
        requireJsonObject(value, path, keys);
        return Section(value, std::move(path));
    }
    const std::string& path() const { return m_path; }

    std::string text(std::string_view key) const {
        const json& j = member(key);
        if (!j.is_string()) {
            refuseAt(jsonPathAt(m_path, key), "expected a string");
        }
        return j.get<std::string>();
    }
    // An address: empty, or http:// or https:// and more.
    std::string address(std::string_view key) const {
        std::string value = text(key);
        if (!value.empty() && !value.starts_with("http://") && !value.starts_with("https://")) {
            refuseAt(jsonPathAt(m_path, key), "expected an http:// or https:// address");
        }
        return value;
    }
    double number(std::string_view key, double lowest, double highest) const {
        const json& j = member(key);
        // Both ends of the range are allowed. The comparison is written as a negation so that a
        // value that compares false with everything, as NaN does, is refused too.
        if (!j.is_number() || !(j.get<double>() >= lowest && j.get<double>() <= highest)) {
            refuseAt(jsonPathAt(m_path, key),
                     fmt::format("expected a number from {} to {}", lowest, highest));
        }
        return j.get<double>();
    }
    int whole(std::string_view key, int lowest, int highest) const {
        // An empty result from jsonInt and a value out of range end in the same message.
        const std::optional<int> value = jsonInt(member(key));
        if (!value || *value < lowest || *value > highest) {
            refuseAt(jsonPathAt(m_path, key),
                     fmt::format("expected a whole number from {} to {}", lowest, highest));
        }
        return *value;
    }

    // Returns a reference into the document and checks only that it is an array; the callers check
    // the elements, because only they know the kind and can name the index at fault.
    const json& list(std::string_view key) const {
        const json& j = member(key);
        if (!j.is_array()) {
            refuseAt(jsonPathAt(m_path, key), "expected an array");
        }
        return j;
    }

    const json& at(std::string_view key) const { return member(key); }

private:
    Section(const json& value, std::string path) : m_path(std::move(path)), m_value(&value) {}

    // Every read by key comes through here, which is what makes each key a reader asks for a
    // required one.
    const json& member(std::string_view key) const {
        if (!m_value->contains(key)) {
            refuseAt(jsonPathAt(m_path, key), "missing");
        }
        return m_value->at(std::string(key));
    }

    std::string m_path;
    const json* m_value = nullptr;
};

void readProbe(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name, {"address", "marker", "timeoutSeconds"});
    c.probe.address = s.address("address");
    c.probe.marker = s.text("marker");
    // The size is counted in bytes of UTF-8, so a marker of 41 two-byte letters is already too
    // long.
    if (c.probe.marker.empty() || c.probe.marker.size() > 80) {
        refuseAt(jsonPathAt(s.path(), "marker"),
                 "expected 1 to 80 characters: the probe reads no more");
    }
    c.probe.timeoutSeconds = s.number("timeoutSeconds", 0.05, 2.0);
}

void readMaker(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name, {"webServer"});
    c.maker.webServer = s.address("webServer");
}

void readRemoteConfig(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name, {"address"});
    c.remoteConfig.address = s.address("address");
}

void readAnalytics(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name, {"collector", "batchSize", "retrySeconds", "maxRetrySeconds"});
    c.analytics.collector = s.address("collector");
    // The lower bound of 1 is tested while the value is still an int, so no negative number can
    // wrap to a huge size in the conversion.
    c.analytics.batchSize = std::size_t(s.whole("batchSize", 1, 10000));
    c.analytics.retrySeconds = s.number("retrySeconds", 0.01, 3600.0);
    // The first delay is the lower bound of the longest one, so retrySeconds must be read before
    // this. With retrySeconds at 30, a maxRetrySeconds of 10 is refused.
    c.analytics.maxRetrySeconds = s.number("maxRetrySeconds", c.analytics.retrySeconds, 86400.0);
}

void readStore(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name, {"base"});
    c.store.base = s.address("base");
}

void readWeb(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name,
                    {"connectTimeoutSeconds", "totalTimeoutSeconds", "maxBodyBytes", "maxRedirects",
                     "maxPictureSide"});
    c.web.connectTimeoutSeconds = s.number("connectTimeoutSeconds", 0.05, 60.0);
    c.web.totalTimeoutSeconds = s.number("totalTimeoutSeconds", 0.05, 600.0);
    // The upper bound, 1 << 30, is 1073741824, which still fits the int that whole returns.
    c.web.maxBodyBytes = std::size_t(s.whole("maxBodyBytes", 1, 1 << 30));
    c.web.maxRedirects = s.whole("maxRedirects", 0, 20);
    c.web.maxPictureSide = s.whole("maxPictureSide", 1, 16384);
}

platform::HouseCreative readCreative(const json& value, std::string path) {
    const Section s =
        Section::inside(value, std::move(path), {"package", "title", "banner", "poster"});
    // The values are matched to the members of HouseCreative by position, so this order must
    // follow the order of the record.
    return {s.text("package"), s.text("title"), s.text("banner"), s.text("poster")};
}

void readAds(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name,
                    {"applicationId", "bannerUnit", "interstitialUnit", "rewardedUnit",
                     "iosBannerUnit", "iosInterstitialUnit", "iosRewardedUnit",
                     "loadLatencySeconds", "fillRate", "rewardedVideoSeconds", "reward",
                     "creatives"});
    platform::AdsSettings& ads = c.ads;
    ads.applicationId = s.text("applicationId");
    ads.bannerUnit = s.text("bannerUnit");
    ads.interstitialUnit = s.text("interstitialUnit");
    ads.rewardedUnit = s.text("rewardedUnit");
    ads.iosBannerUnit = s.text("iosBannerUnit");
    ads.iosInterstitialUnit = s.text("iosInterstitialUnit");
    ads.iosRewardedUnit = s.text("iosRewardedUnit");
    ads.loadLatencySeconds = s.number("loadLatencySeconds", 0.0, 60.0);
    ads.fillRate = s.number("fillRate", 0.0, 1.0);
    ads.rewardedVideoSeconds = s.number("rewardedVideoSeconds", 0.0, 120.0);
    // The reward is an object within the section, so it gets a Section of its own, and its faults
    // are reported under the path of the ads section.
    const Section reward =
        Section::inside(s.at("reward"), jsonPathAt(s.path(), "reward"), {"type", "amount"});
    ads.reward = {reward.text("type"), reward.number("amount", 0.0, 1e6)};
    const json& creatives = s.list("creatives");
    const std::string creativesPath = jsonPathAt(s.path(), "creatives");
    // Emptied first, so the list holds the file's entries and nothing the record may have started
    // with. An empty array is accepted.
    ads.creatives.clear();
    for (std::size_t i = 0; i < creatives.size(); ++i) {
        ads.creatives.push_back(readCreative(creatives[i], jsonPathAt(creativesPath, i)));
    }
}

void readInstalledPackages(const json& d, std::string_view name, ServicesConfig& c) {
    const Section s(d, name, {"packages"});
    const json& packages = s.list("packages");
    c.installedPackages.packages.clear();
    // Counted by index because the index is part of the path a fault reports.
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (!packages[i].is_string() || packages[i].get<std::string>().empty()) {
            refuseAt(jsonPathAt(jsonPathAt(s.path(), "packages"), i), "expected a package id");
        }
        c.installedPackages.packages.push_back(packages[i].get<std::string>());
    }
}

// One reader per section, in the order of the file. A new section is a record in
// ServicesConfig.h, a reader here and a line in this table.
struct SectionReader {
    std::string_view name;
    void (*read)(const json& document, std::string_view name, ServicesConfig& config);
};
// The name is both the key looked up and the start of the path in messages. Reading stops at the
// first fault, so with faults in two sections the one earlier in this table is reported.
constexpr SectionReader kSections[] = {
    {"probe", readProbe},
    {"maker", readMaker},
    {"remoteConfig", readRemoteConfig},
    {"analytics", readAnalytics},
    {"store", readStore},
    {"web", readWeb},
    {"ads", readAds},
    {"installedPackages", readInstalledPackages},
};

// The readers look up only the names they know and would pass over a misspelt section in silence.
// Running on the merged document, this catches one that came from the override as well.
void refuseUnknownSections(const json& document) {
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        if (std::none_of(std::begin(kSections), std::end(kSections),
                         [&](const SectionReader& section) { return section.name == key; })) {
            refuseAt(jsonPathAt("", key), "unknown section");
        }
    }
}

struct Document {
    std::optional<json> value;
    std::string error;
};

// Gives either a JSON object or an error that names the file, never both. An empty file counts as
// not JSON.
Document readDocument(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {std::nullopt, fmt::format("{}: cannot be read", file.string())};
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a syntax error comes back as a discarded value, and the text is then
    // gone through again to find where it lies. Comments in the file are skipped.
    json value = json::parse(text.str(), nullptr, /*allow_exceptions=*/false,
                             /*ignore_comments=*/true);
    if (value.is_discarded()) {
        return {std::nullopt,
                fmt::format("{} at {}: not JSON", file.string(), jsonFaultPath(text.str()))};
    }
    // This matters most for an override: a merge patch that is not an object would replace the
    // whole document instead of changing parts of it.
    if (!value.is_object()) {
        return {std::nullopt, fmt::format("{} at /: expected an object", file.string())};
    }
    return {std::move(value), {}};
}

} // namespace

ServicesConfigRead readServicesConfig(const std::filesystem::path& builtIn,
                                      const std::filesystem::path& override) {
    Document document = readDocument(builtIn);
    if (!document.value) {
        return {std::nullopt, document.error};
    }
    std::string source = builtIn.string();
    if (!override.empty()) {
        const Document patch = readDocument(override);
        if (!patch.value) {
            return {std::nullopt, patch.error};
        }
        // Objects merge key by key, but an array replaces the old one whole, so an override that
        // lists one creative leaves just that one. A null removes its key, and a required key
        // removed this way is then refused as missing.
        document.value->merge_patch(*patch.value);
        // Once merged, a value no longer shows which file it came from, so later errors name both.
        source = fmt::format("{} over {}", override.string(), builtIn.string());
    }
    try {
        refuseUnknownSections(*document.value);
        ServicesConfig config;
        for (const SectionReader& section : kSections) {
            section.read(*document.value, section.name, config);
        }
        return {std::move(config), {}};
    } catch (const JsonFault& fault) {
        return {std::nullopt, fmt::format("{} at {}: {}", source, fault.path, fault.what)};
    }
}

} // namespace engine
