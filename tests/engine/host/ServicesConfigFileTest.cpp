/*
 * Reads the built-in services file, alone or with a small override laid over it, and checks the
 * settings or the refusal that come back. A read returns a config or, when it refuses, an error
 * text, so the tests look at the config first and print the error when there is none. The refusals
 * share one body over a table: each case writes its override into the fixture's own folder and
 * expects an error that names that file, the JSON path and the reason.
 */
#include "engine/host/ServicesConfigFile.h"

#include "e2e/DataDir.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using testing::HasSubstr;

namespace {

const std::filesystem::path kBuiltIn =
    std::filesystem::path(ORV_BUILTIN_RESOURCES) / "services.json";

class ServicesConfigFileTest : public testing::Test {
protected:
    // The stream is a temporary that ends with its statement, so the text is flushed and the file
    // closed before the path is handed to a reader. The name is fixed: a second call in one test
    // replaces the first file.
    std::filesystem::path write(const std::string& text) {
        const std::filesystem::path file = m_folder.path() / "services-override.json";
        std::ofstream(file) << text;
        return file;
    }

    // A folder of its own: ctest runs tests side by side, and other checkouts run them too.
    const e2e::DataDir m_folder;
};

TEST_F(ServicesConfigFileTest, BuiltInFileNamesEveryAddress) {
    const ServicesConfigRead read = readServicesConfig(kBuiltIn);
    ASSERT_TRUE(read.config) << read.error;
    EXPECT_THAT(read.config->probe.address, testing::StartsWith("https://"));
    EXPECT_FALSE(read.config->probe.marker.empty());
    // Two seconds is also the upper bound that an override is held to in the refusal table below.
    EXPECT_LE(read.config->probe.timeoutSeconds, 2.0);
    EXPECT_FALSE(read.config->maker.webServer.empty());
    EXPECT_FALSE(read.config->remoteConfig.address.empty());
    EXPECT_FALSE(read.config->store.base.empty());
}

TEST_F(ServicesConfigFileTest, BuiltInAdsNameTheNetworksIdsAndTheMakersAds) {
    const ServicesConfigRead read = readServicesConfig(kBuiltIn);
    ASSERT_TRUE(read.config) << read.error;
    const platform::AdsSettings& ads = read.config->ads;
    // The maker's publisher id, a tilde or a slash, ten digits.
    EXPECT_THAT(ads.applicationId, testing::MatchesRegex("ca-app-pub-[0-9]+~[0-9]{10}"));
    EXPECT_THAT(ads.bannerUnit, testing::MatchesRegex("ca-app-pub-[0-9]+/[0-9]{10}"));
    EXPECT_GE(ads.creatives.size(), 3u);
    for (const platform::HouseCreative& creative : ads.creatives) {
        EXPECT_THAT(creative.package, testing::StartsWith("com.pellora."));
        EXPECT_THAT(creative.banner, testing::StartsWith("Game/art/ad-banner-"));
        EXPECT_THAT(creative.poster, testing::StartsWith("Game/art/ad-poster-"));
    }
    // The built-in list is empty, so the package found after the second read can only have come
    // from the override.
    EXPECT_TRUE(read.config->installedPackages.packages.empty());
    const ServicesConfigRead installed = readServicesConfig(
        kBuiltIn, write(R"({"installedPackages": {"packages": ["com.pellora.zoo"]},
                            "ads": {"fillRate": 0.5}})"));
    ASSERT_TRUE(installed.config) << installed.error;
    EXPECT_EQ(installed.config->installedPackages.packages,
              std::vector<std::string>{"com.pellora.zoo"});
    // Exact comparison works here because 0.5 has an exact binary form.
    EXPECT_EQ(installed.config->ads.fillRate, 0.5);
    // The override names one key of the ads section, and the creatives beside it have to survive.
    EXPECT_EQ(installed.config->ads.creatives.size(), ads.creatives.size());
}

TEST_F(ServicesConfigFileTest, OverrideChangesOnlyWhatItNames) {
    const ServicesConfigRead builtIn = readServicesConfig(kBuiltIn);
    const ServicesConfigRead read =
        readServicesConfig(kBuiltIn, write(R"({"maker": {"webServer": "http://127.0.0.1:1"},
                            "analytics": {"batchSize": 7}})"));
    ASSERT_TRUE(read.config) << read.error;
    EXPECT_EQ(read.config->maker.webServer, "http://127.0.0.1:1");
    EXPECT_EQ(read.config->analytics.batchSize, 7u);
    // Two depths of merging are checked: the probe section is absent from the override, while the
    // collector sits in the same section as the batch size that was changed.
    EXPECT_EQ(read.config->probe.address, builtIn.config->probe.address);
    EXPECT_EQ(read.config->analytics.collector, builtIn.config->analytics.collector);
}

// One row of the refusal table. The name becomes part of the test's name, so it has to be unique
// and made of letters, digits and underscores.
struct Refusal {
    std::string name;
    std::string override;
    std::string says; // the JSON path and the reason
};

class ServicesConfigRefusalTest : public ServicesConfigFileTest,
                                  public testing::WithParamInterface<Refusal> {};

TEST_P(ServicesConfigRefusalTest, NamesTheFilePathAndReason) {
    const std::filesystem::path file = write(GetParam().override);
    const ServicesConfigRead read = readServicesConfig(kBuiltIn, file);
    EXPECT_FALSE(read.config);
    EXPECT_THAT(read.error, HasSubstr(file.string()));
    EXPECT_THAT(read.error, HasSubstr(GetParam().says));
}

// Each row breaks one rule over an otherwise valid built-in file. A null takes the built-in value
// away, so a required key is then reported as missing, not as the wrong kind. The batch size
// 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass the range of 1 to 10000, so
// the check has to come before any narrowing. List positions in the paths count from 0, so the 3
// in ["a", 3] is at /1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesConfigRefusalTest,
    testing::Values(
        Refusal{"not_json", R"({"probe": {"address": )", "at /probe/address: not JSON"},
        Refusal{"not_an_object", "[1]", "at /: expected an object"},
        Refusal{"unknown_section", R"({"prob": {}})", "at /prob: unknown section"},
        Refusal{"unknown_key", R"({"probe": {"adress": "x"}})", "at /probe/adress: unknown key"},
        Refusal{"removed_key", R"({"store": {"base": null}})", "at /store/base: missing"},
        Refusal{"section_not_object", R"({"web": 3})", "at /web: expected an object"},
        Refusal{"wrong_kind", R"({"maker": {"webServer": 5}})",
                "at /maker/webServer: expected a string"},
        Refusal{"not_an_address", R"({"remoteConfig": {"address": "file:///etc/passwd"}})",
                "at /remoteConfig/address: expected an http:// or https:// address"},
        Refusal{"probe_waits_too_long", R"({"probe": {"timeoutSeconds": 2.5}})",
                "at /probe/timeoutSeconds: expected a number from 0.05 to 2"},
        Refusal{"marker_beyond_what_is_read", R"({"probe": {"marker": ""}})",
                "at /probe/marker: expected 1 to 80 characters"},
        Refusal{"fraction_for_whole", R"({"web": {"maxRedirects": 1.5}})",
                "at /web/maxRedirects: expected a whole number from 0 to 20"},
        Refusal{"whole_out_of_range", R"({"analytics": {"batchSize": 4294967297}})",
                "at /analytics/batchSize: expected a whole number from 1 to 10000"},
        Refusal{"fill_rate_beyond_one", R"({"ads": {"fillRate": 1.5}})",
                "at /ads/fillRate: expected a number from 0 to 1"},
        Refusal{"reward_without_type", R"({"ads": {"reward": {"type": null}}})",
                "at /ads/reward/type: missing"},
        Refusal{"creative_missing_its_poster",
                R"({"ads": {"creatives": [{"package": "p", "title": "t", "banner": "b"}]}})",
                "at /ads/creatives/0/poster: missing"},
        Refusal{"creatives_not_a_list", R"({"ads": {"creatives": {}}})",
                "at /ads/creatives: expected an array"},
        Refusal{"package_not_text", R"({"installedPackages": {"packages": ["a", 3]}})",
                "at /installedPackages/packages/1: expected a package id"}),
    [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

TEST_F(ServicesConfigFileTest, MissingFileIsNamed) {
    const ServicesConfigRead read = readServicesConfig(kBuiltIn, "/nonexistent/services.json");
    EXPECT_FALSE(read.config);
    // The whole text is compared: a file that cannot be opened has no JSON path to report.
    EXPECT_EQ(read.error, "/nonexistent/services.json: cannot be read");
}

} // namespace
