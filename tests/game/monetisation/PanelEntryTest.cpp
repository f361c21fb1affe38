// The cross-promotion list value's entries: the two forms, the end of the list, and values a
// hostile or broken remote configuration could send.
#include "game/monetisation/PanelEntry.h"

#include <gmock/gmock.h>

using game::decodePanelEntry;
using game::isPackageName;
using game::PanelEntry;
using game::panelListPieces;
using Kind = PanelEntry::Kind;

namespace {

// Splits a list value at its bars and decodes the pieces one by one against four built-in ids.
// Each piece ends up as a package, as a skipped entry with a reason, or as the end of the list,
// and most tests turn on the difference between the last two: a bad payload costs only its own
// entry, while an unknown form or an empty piece drops everything after it. The pieces are views
// into the value, so the value has to outlive them. The size limits are tested with oversized
// values, and the package name check also on its own.
const std::vector<std::string> kBuiltIn = {"com.pellora.zoo", "com.pellora.trains",
                                           "com.pellora.farm", "com.pellora.dinos"};

// The decoded entries up to the end of the list: packages by id, skipped ones as "-".
std::vector<std::string> decodedUntilTheEnd(std::string_view value) {
    const std::vector<std::string_view> pieces = panelListPieces(value);
    std::vector<std::string> decoded;
    // Needs no bound of its own: an index past the last piece decodes as End.
    for (int i = 0;; ++i) {
        const PanelEntry entry = decodePanelEntry(pieces, i, kBuiltIn);
        if (entry.kind == Kind::End) {
            return decoded;
        }
        decoded.push_back(entry.kind == Kind::Package ? entry.text : "-");
    }
}

struct ListCase {
    const char* name;
    std::string value;
    std::vector<std::string> decoded;
};

class PanelList : public testing::TestWithParam<ListCase> {};

TEST_P(PanelList, DecodesEntriesUntilOneEndsTheList) {
    EXPECT_EQ(decodedUntilTheEnd(GetParam().value), GetParam().decoded);
}

// The form is what stands before the first dot and the payload what follows the last one:
// "m.x.y.bakery" gives com.pellora.bakery and "n.9.2" gives number 2, the farm. "n.4" is a known
// form with a number past 3, so it is skipped and the list goes on; "N.1", " n.1" and "x.2" are no
// known form and end it. In "m..." the payload is empty, which leaves "com.pellora." and is
// skipped. The b after \xBC is written \x62 because a plain b would be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    Values, PanelList,
    testing::Values(
        ListCase{"BuiltInEntries", "n.0|n.3", {"com.pellora.zoo", "com.pellora.dinos"}},
        ListCase{"MakerShortName", "m.capsules", {"com.pellora.capsules"}},
        ListCase{"OnlyTheLastPartIsThePayload",
                 "m.x.y.bakery|n.9.2",
                 {"com.pellora.bakery", "com.pellora.farm"}},
        ListCase{"AFormAloneIsItsOwnPayload", "m", {"com.pellora.m"}},
        ListCase{"TrailingBarEndsTheList", "n.0|n.1|", {"com.pellora.zoo", "com.pellora.trains"}},
        ListCase{"OtherFormEndsTheList", "n.1|x.2|n.3", {"com.pellora.trains"}},
        ListCase{"FormsAreCaseSensitive", "N.1|n.2", {}},
        ListCase{"EmptyValueOffersNothing", "", {}},
        ListCase{"EmptyPieceInTheMiddleEndsTheList", "n.2||n.1", {"com.pellora.farm"}},
        ListCase{"BlanksAreNotTrimmed", " n.1|n.2", {}},
        ListCase{"IndexPastTheBuiltInListIsSkipped", "n.4|n.2", {"-", "com.pellora.farm"}},
        ListCase{"NegativeIndexIsSkipped", "n.-1|n.0", {"-", "com.pellora.zoo"}},
        ListCase{"IndexThatIsNotANumberIsSkipped",
                 "n.two|n.1x|n.|n|n.+1|n.1",
                 {"-", "-", "-", "-", "-", "com.pellora.trains"}},
        ListCase{"HugeIndexIsSkipped", "n.99999999999999999999999|n.0", {"-", "com.pellora.zoo"}},
        ListCase{
            "PathSeparatorsAreSkipped", "m./etc/passwd|m.a\\b|n.0", {"-", "-", "com.pellora.zoo"}},
        ListCase{"DotDotIsSkipped", "m...|m..|n.1", {"-", "-", "com.pellora.trains"}},
        ListCase{"NonAsciiIsSkipped",
                 "m.z\xC3\xBC\x62ra|m.\xE7\x8C\xAB|n.2",
                 {"-", "-", "com.pellora.farm"}},
        ListCase{"QueryCharactersAreSkipped",
                 "m.zoo&referrer=x|m.zoo?x|m.zoo#|m.zoo%2F|n.3",
                 {"-", "-", "-", "-", "com.pellora.dinos"}},
        ListCase{"AShortNameMustStartWithALetter",
                 "m.9lives|m._x|m.ok_9",
                 {"-", "-", "com.pellora.ok_9"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(PanelEntryTest, TheEndOfThePiecesEndsTheList) {
    const std::vector<std::string_view> pieces = panelListPieces("n.0");
    EXPECT_EQ(decodePanelEntry(pieces, 1, kBuiltIn).kind, Kind::End);
    // A negative index must give End as well, not reach before the first piece.
    EXPECT_EQ(decodePanelEntry(pieces, -1, kBuiltIn).kind, Kind::End);
}

TEST(PanelEntryTest, ASkippedEntrySaysWhy) {
    const std::vector<std::string_view> pieces = panelListPieces("n.7|m.a/b");
    // The range in the message follows from the four entries of kBuiltIn. The second message
    // quotes the full id, because the check is made on the name after the prefix is added.
    EXPECT_THAT(decodePanelEntry(pieces, 0, kBuiltIn).text,
                testing::HasSubstr("'7' is not a built-in app's number (0 to 3)"));
    EXPECT_THAT(decodePanelEntry(pieces, 1, kBuiltIn).text,
                testing::HasSubstr("'com.pellora.a/b' is not a package name"));
}

TEST(PanelEntryTest, OfTenThousandEntriesTheFirstOnesUpToTheLimitAreRead) {
    std::string value;
    for (int i = 0; i < 10000; ++i) {
        // The bar goes before every entry but the first, so no empty piece ends the list early.
        value += (i ? "|n." : "n.") + std::to_string(i % 4);
    }
    const std::vector<std::string> decoded = decodedUntilTheEnd(value);
    ASSERT_EQ(decoded.size(), game::kMaxPanelEntries);
    // Entry i names app i % 4, so the last one shows that the first entries were kept, in order.
    EXPECT_EQ(decoded.back(), kBuiltIn[(game::kMaxPanelEntries - 1) % 4]);
}

TEST(PanelEntryTest, AValueOfNothingButBarsMakesNoMorePiecesThanTheLimit) {
    // 8,388,608 bars would make one piece more than that without the limit.
    EXPECT_EQ(panelListPieces(std::string(8 << 20, '|')).size(), game::kMaxPanelEntries);
    // Pieces past the limit are dropped, not joined to the last one: the result is "b" and not
    // "b|c".
    EXPECT_EQ(panelListPieces("a|b|c", 2), (std::vector<std::string_view>{"a", "b"}));
}

TEST(PanelEntryTest, AMegabyteEntryIsSkippedAndItsReasonStaysShort) {
    // The slash at the very end makes the name invalid, so the reason has a megabyte of text it
    // could quote.
    const std::string value = "m." + std::string(1 << 20, 'a') + "/|n.1";
    const std::vector<std::string_view> pieces = panelListPieces(value);
    const PanelEntry entry = decodePanelEntry(pieces, 0, kBuiltIn);
    EXPECT_EQ(entry.kind, Kind::Skipped);
    EXPECT_LT(entry.text.size(), 200u);
    // The oversized entry must not harm its neighbour.
    EXPECT_EQ(decodePanelEntry(pieces, 1, kBuiltIn).text, "com.pellora.trains");
}

TEST(PanelEntryTest, AMegabyteShortNameIsTooLongForAPackage) {
    // Letters only, so nothing but the length can make the name invalid.
    EXPECT_EQ(decodedUntilTheEnd("m." + std::string(1 << 20, 'a')), std::vector<std::string>{"-"});
}

TEST(PanelEntryTest, PiecesKeepEveryEmptyOne) {
    // An empty value is one empty piece, not none; that piece then decodes as the end of the list.
    EXPECT_EQ(panelListPieces(""), std::vector<std::string_view>{""});
    EXPECT_EQ(panelListPieces("a||b|"), (std::vector<std::string_view>{"a", "", "b", ""}));
}

struct NameCase {
    std::string id;
    bool valid;
};

class PackageName : public testing::TestWithParam<NameCase> {};

// A valid name has at least two parts, each starting with a letter and going on with letters,
// digits or underscores.
TEST_P(PackageName, IsDotSeparatedPartsStartingWithLetters) {
    EXPECT_EQ(isPackageName(GetParam().id), GetParam().valid) << GetParam().id;
}

// The name with the zero byte is given its length of 8, since without it the string would stop at
// "com.zo", which is valid. In the last two cases "com." adds 4 characters, so the first is
// exactly as long as the limit allows and the second one longer.
INSTANTIATE_TEST_SUITE_P(
    Names, PackageName,
    testing::Values(NameCase{"com.pellora.zoo", true}, NameCase{"a.b", true},
                    NameCase{"Com.Pellora.Zoo_2", true}, NameCase{"zoo", false},
                    NameCase{"", false}, NameCase{".", false}, NameCase{"com..zoo", false},
                    NameCase{"com.zoo.", false}, NameCase{".com.zoo", false},
                    NameCase{"com.2zoo", false}, NameCase{"com._zoo", false},
                    NameCase{"com.zo-o", false}, NameCase{"com.zo o", false},
                    NameCase{std::string("com.zo\0o", 8), false}, NameCase{"com.z\xC3\xA9", false},
                    NameCase{"c:.zoo", false},
                    NameCase{"com." + std::string(game::kMaxPackageNameLength - 4, 'z'), true},
                    NameCase{"com." + std::string(game::kMaxPackageNameLength - 3, 'z'), false}));

} // namespace
