/*
 * Opens addresses through an opener that records them instead of launching anything, and checks
 * which ones it accepts.
 */
#include "engine/platform/null/RecordingUrlOpener.h"

#include <gtest/gtest.h>

using engine::platform::RecordingUrlOpener;
using engine::platform::UrlOpener;
using Outcome = UrlOpener::Outcome;

namespace {

struct AddressCase {
    const char* url;
    bool openable;
};

class UrlOpenerAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(UrlOpenerAddresses, OnlyWebAndStoreAddressesAreHandedOn) {
    RecordingUrlOpener opener;
    const Outcome outcome = opener.open(GetParam().url);
    EXPECT_EQ(outcome, GetParam().openable ? Outcome::Recorded : Outcome::Refused);
    // Refused addresses are kept as well, with their outcome. Taking the list empties it, so the
    // second call finds nothing.
    const std::vector<UrlOpener::Opened> kept = opener.takeOpened();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].url, GetParam().url);
    EXPECT_EQ(kept[0].outcome, outcome);
    EXPECT_TRUE(opener.takeOpened().empty());
}

// The scheme is matched in any case, as HTTP shows. An accepted scheme isn't enough by itself: an
// address with nothing after it, or with a space or line break inside, is refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerAddresses,
    testing::Values(AddressCase{"https://play.google.com/store/apps/details?id=com.pellora.zoo",
                                true},
                    AddressCase{"HTTP://example.org/", true},
                    AddressCase{"market://details?id=com.pellora.zoo", true},
                    AddressCase{"https://", false}, AddressCase{"file:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false},
                    AddressCase{"intent://scan/#Intent;scheme=zxing;end", false},
                    AddressCase{"https://example.org/a b", false},
                    AddressCase{"https://example.org/\n--flag", false}, AddressCase{"", false}));

} // namespace
