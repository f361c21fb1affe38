/*
 * Checks how a web page's query string becomes arguments for the app's command line. readPageQuery
 * splits the query into options, decodes keys and values, and returns two lists: the accepted
 * arguments in their order, and a reason for each option it refused. Options that would choose
 * folders or output files are refused, and the services file may only be named within the packaged
 * folder. One refused option does not affect the others.
 */
#include "engine/host/PageQuery.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::percentDecoded;
using engine::readPageQuery;
using Arguments = std::vector<std::string>;

namespace {

// Only the services option makes use of this folder, as the prefix of the file it names.
const std::string kPackaged = "/resources";

TEST(PageQueryTest, OptionsBecomeTheArgumentsACommandLineWouldGive) {
    const auto read = readPageQuery("?autoplay=3&language=es&headless&seed=7", kPackaged);
    EXPECT_EQ(read.arguments,
              (Arguments{"--autoplay=3", "--language=es", "--headless", "--seed=7"}));
    EXPECT_TRUE(read.refused.empty());
}

TEST(PageQueryTest, KeysAndValuesArePercentDecoded) {
    // The leading question mark may be left out. Keys are decoded like values, so "sc%65ne" is
    // scene; "%20" and "+" both give a space, and "%78" gives the x of 360x640.
    const auto read = readPageQuery("sc%65ne=Mg%20Rirovido+Landscape&size=360%78640", kPackaged);
    EXPECT_EQ(read.arguments, (Arguments{"--scene=Mg Rirovido Landscape", "--size=360x640"}));
    EXPECT_TRUE(read.refused.empty());
}

struct FlagCase {
    std::string query;
    Arguments arguments;
};

// Switching a flag off is not a refusal: it simply yields no argument, as a command line has no
// "--headless=0" here.
TEST(PageQueryTest, AFlagIsOnWithoutAValueOrWithOneOrTrueAndOffWithZeroOrFalse) {
    const FlagCase cases[] = {
        {"headless", {"--headless"}},
        {"headless=", {"--headless"}},
        {"headless=1", {"--headless"}},
        {"headless=true", {"--headless"}},
        {"headless=0", {}},
        {"headless=false", {}},
        {"frame-stats", {"--frame-stats"}},
    };
    for (const FlagCase& c : cases) {
        const auto read = readPageQuery(c.query, kPackaged);
        EXPECT_EQ(read.arguments, c.arguments) << c.query;
        EXPECT_TRUE(read.refused.empty()) << c.query;
    }
}

struct RefusedCase {
    std::string query;
    std::string reasonHas;
};

// Each is refused with its reason while the option after it still counts.
TEST(PageQueryTest, WhatAPageMayNotSetIsRefusedAndTheRestStillCounts) {
    // Checks apply to the decoded text, so "..%2Flocal.json" is refused like "../local.json", and
    // "a%5Cb.json" for the backslash it hides. Keys are written without dashes, which is why
    // "--frames" is unknown although "frames" is accepted. Each reason is only a fragment to be
    // found in the full message.
    const RefusedCase cases[] = {
        {"resources=..%2F..%2Fetc", "'resources' is no option a page may set"},
        {"data-dir=/tmp", "'data-dir' is no option"},
        {"services=../local.json", "'services' names one of the page's own files"},
        {"services=..%2Flocal.json", "by its bare name"},
        {"services=%2Fetc%2Fservices.json", "by its bare name"},
        {"services=tests/offline.json", "by its bare name"},
        {"services=.hidden.json", "by its bare name"},
        {"services=..", "by its bare name"},
        {"services=a%5Cb.json", "by its bare name"},
        {"services=", "'services' needs a value"},
        {"installed-packages=x", "'installed-packages' is no option"},
        {"screenshot=1:..%2Fshot.png", "'screenshot' is no option"},
        {"audio-out=a.wav", "'audio-out' is no option"},
        {"screenshot-every-phase=..", "'screenshot-every-phase' is no option"},
        {"automation", "'automation' is no option"},
        {"--frames=3", "'--frames' is no option"},
        {"cachebuster=12", "'cachebuster' is no option"},
        {"autoplay", "'autoplay' needs a value"},
        {"seed=", "'seed' needs a value"},
        {"headless=yes", "'headless' is on or off"},
        {"scene=Menu%0A--data-dir", "a control character"},
        {"scene=%00", "a control character"},
        {"language=%zz", "a '%' not followed by two hexadecimal digits"},
        {"seed=1%", "a '%' not followed"},
        {"%4", "a '%' not followed"},
    };
    for (const RefusedCase& c : cases) {
        // A broken escape at the end of an option, as in "seed=1%", must spoil that option alone
        // and not reach across the "&" into this one.
        const auto read = readPageQuery(c.query + "&frames=5", kPackaged);
        EXPECT_EQ(read.arguments, (Arguments{"--frames=5"})) << c.query;
        // Stops the test here if nothing was refused, as the next check reads the first entry.
        ASSERT_EQ(read.refused.size(), 1u) << c.query;
        EXPECT_NE(read.refused[0].find(c.reasonHas), std::string::npos)
            << c.query << ": " << read.refused[0];
    }
}

TEST(PageQueryTest, TheServicesFileIsOneOfThePagesPackagedFiles) {
    // A bare name may hold dashes, underscores, digits and inner dots; the folder and a slash are
    // put in front of it.
    const auto read = readPageQuery("services=offline-services_2.json", kPackaged);
    EXPECT_EQ(read.arguments, (Arguments{"--services=/resources/offline-services_2.json"}));
    EXPECT_TRUE(read.refused.empty());
}

// Read by the same command-line parser as the app's, a value that looks like an option is
// still the value of its own.
TEST(PageQueryTest, AValueIsOneArgumentWhateverItHolds) {
    // Key and value are joined by "=" into a single argument. As two arguments, "--seed" followed
    // by "--data-dir" could be taken for two options.
    const auto read = readPageQuery("scene=--data-dir%3D%2Ftmp&seed=--data-dir", kPackaged);
    EXPECT_EQ(read.arguments, (Arguments{"--scene=--data-dir=/tmp", "--seed=--data-dir"}));
    CLI::App cli;
    std::string scene;
    std::string seed;
    std::string dataDir;
    cli.add_option("--scene", scene);
    cli.add_option("--seed", seed);
    cli.add_option("--data-dir", dataDir);
    // CLI11 takes a list of arguments last first.
    Arguments arguments(read.arguments.rbegin(), read.arguments.rend());
    cli.parse(arguments);
    EXPECT_EQ(scene, "--data-dir=/tmp");
    EXPECT_EQ(seed, "--data-dir");
    // Still empty, so neither value was taken for the option it imitates.
    EXPECT_EQ(dataDir, "");
}

TEST(PageQueryTest, AnEmptyQueryOrEmptyPartsGiveNothing) {
    // Empty parts between separators are skipped without being reported as refused.
    for (const char* query : {"", "?", "&&", "?&"}) {
        const auto read = readPageQuery(query, kPackaged);
        EXPECT_TRUE(read.arguments.empty()) << query;
        EXPECT_TRUE(read.refused.empty()) << query;
    }
}

TEST(PageQueryTest, PercentDecodingTakesBothCasesOfHexAndPlusAsASpace) {
    // "+" means a space but "%2B" a real plus, so the two have to be told apart in one pass:
    // turning pluses into spaces after decoding would lose the last character.
    EXPECT_EQ(percentDecoded("%41%6a+b%2B"), "Aj b+");
    EXPECT_EQ(percentDecoded(""), "");
    // A malformed escape gives no value at all, which differs from the empty string that empty
    // input gives.
    EXPECT_FALSE(percentDecoded("%"));
    EXPECT_FALSE(percentDecoded("%4"));
    EXPECT_FALSE(percentDecoded("%g1"));
}

} // namespace
