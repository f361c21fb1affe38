// Refusals of bad skeleton data: each names the file and the JSON path of the fault, and
// loads nothing.
#include "engine/log/Log.h"
#include "engine/skeleton/SkeletonFiles.h"
#include "support/Logged.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;
using testing_support::minimalSkeleton;
using testing_support::SkeletonFiles;

namespace {

// One way to break a valid skeleton and the refusal it must cause. The fields `where` and
// `because` are matched as substrings, so they need only the part of the message that tells this
// fault from others.
struct BadData {
    std::string name;
    // Gets the minimal document and the files around it before the load, and changes whichever
    // holds the fault: the JSON for skeleton faults, the files on disk for atlas faults.
    std::function<void(json&, SkeletonFiles&)> spoil;
    std::string where;   // the JSON path, or the file that holds the fault
    std::string because; // a part of the message
};

// The last error logged since `from`, or "" when there was none.
std::string lastErrorSince(std::uint64_t from) {
    // With several errors logged the newest wins. With none the result is "", in which no expected
    // text can be found, so a refusal that logs nothing fails the checks as well.
    const std::vector<std::string> errors = testing_support::logged(LogLevel::Error, from);
    return errors.empty() ? "" : errors.back();
}

class SkeletonRefusalTest : public testing::TestWithParam<BadData> {};

// Starts from a document that is good apart from what spoil() does to it, so the refusal can be
// put down to that one fault.
TEST_P(SkeletonRefusalTest, RefusesWithFileAndPlace) {
    SkeletonFiles files;
    json document = minimalSkeleton();
    GetParam().spoil(document, files);
    // Taken after spoiling and just before the load, so errors logged while the files were being
    // set up cannot pass for the refusal.
    const std::uint64_t from = Log::nextSequence();

    EXPECT_EQ(files.load(document), nullptr);

    const std::string error = lastErrorSince(from);
    EXPECT_THAT(error, testing::HasSubstr("Skeleton file 'skeleton' refused"));
    EXPECT_THAT(error, testing::HasSubstr(GetParam().where));
    EXPECT_THAT(error, testing::HasSubstr(GetParam().because));
}

// Text with an unclosed array and object cannot be held in a json value, so this case writes the
// file itself instead of going through the table of faults.
TEST(SkeletonReaderTest, MalformedJsonIsRefusedWithTheFileAndPlace) {
    SkeletonFiles files;
    files.write("skeleton.json", R"({"bones": [)");
    const std::uint64_t from = Log::nextSequence();

    EXPECT_EQ(files.resources().load<SkeletonData>("skeleton"), nullptr);

    const std::string error = lastErrorSince(from);
    EXPECT_THAT(error, testing::HasSubstr("Skeleton file 'skeleton' refused"));
    EXPECT_THAT(error, testing::HasSubstr("malformed JSON"));
}

// The text is well-formed JSON, but 1e999 is far above the largest double, about 1.8e308, so the
// parse fails on the value and not on the syntax. The number sits in the second bone, so the path
// must count array elements: /bones/1/length.
TEST(SkeletonReaderTest, ANumberTooLargeForADoubleIsRefusedWithTheFileAndPlace) {
    SkeletonFiles files;
    files.write("skeleton.json",
                R"({"bones": [{"name": "root"}, {"name": "arm", "length": 1e999}]})");
    const std::uint64_t from = Log::nextSequence();

    EXPECT_EQ(files.resources().load<SkeletonData>("skeleton"), nullptr);

    const std::string error = lastErrorSince(from);
    EXPECT_THAT(error, testing::HasSubstr("Skeleton file 'skeleton' refused"));
    EXPECT_THAT(error, testing::HasSubstr("at /bones/1/length: malformed JSON"));
}

// Builds values from JSON text, which avoids the ambiguity of nested brace lists, where nlohmann
// may take a list of pairs for an object. Bad text throws, so a typing mistake in a case fails
// that test instead of passing as a refusal.
json parsed(const char* text) {
    return json::parse(text);
}

// Puts a rotation track on the bone 'root' in an animation 'a'. Indexing creates each missing
// object on the way, so the document needs no such animation beforehand.
void keyRotation(json& d, const char* keys) {
    d["animations"]["a"]["bones"]["root"]["rotation"] = parsed(keys);
}

// Each name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores. The colon that ends most JSON paths here makes the match stop at the full path: "at
// /bones:" does not match an error at /bones/1/parent.
INSTANTIATE_TEST_SUITE_P(
    Faults, SkeletonRefusalTest,
    testing::Values(
        BadData{"unknown_member", [](json& d, SkeletonFiles&) { d["bones"][0]["lenght"] = 3; },
                "at /bones/0/lenght:", "unknown member"},
        BadData{"no_bones", [](json& d, SkeletonFiles&) { d["bones"] = json::array(); },
                "at /bones:", "at least one bone"},
        BadData{"unknown_parent",
                [](json& d, SkeletonFiles&) {
                    // The new bone lands at index 1, behind the root, and its parent matches no
                    // bone.
                    d["bones"].push_back({{"name", "arm"}, {"parent", "bdy"}});
                },
                "at /bones/1/parent:", "no bone named 'bdy'"},
        BadData{"cycle_of_parents",
                [](json& d, SkeletonFiles&) {
                    // The root is sound, while 'a' and 'b' are each other's parent. Both names
                    // exist, so a check for unknown parents passes and only following the chain
                    // finds the fault, reported at the first bone of the loop, index 1.
                    d["bones"] = parsed(R"([{"name": "root"}, {"name": "a", "parent": "b"},
                                            {"name": "b", "parent": "a"}])");
                },
                "at /bones/1/parent:", "lead back to it"},
        BadData{"twice_the_same_bone",
                [](json& d, SkeletonFiles&) {
                    // The first 'root' is accepted and the repeated one, at index 1, gets the
                    // blame.
                    d["bones"].push_back({{"name", "root"}});
                },
                "at /bones/1/name:", "two bones named 'root'"},
        BadData{"slot_on_unknown_bone",
                [](json& d, SkeletonFiles&) { d["slots"][0]["bone"] = "leg"; },
                "at /slots/0/bone:", "no bone named 'leg'"},
        BadData{"skin_for_unknown_slot",
                [](json& d, SkeletonFiles&) { d["skins"]["default"]["hat"] = json::object(); },
                "at /skins/default/hat:", "no slot named 'hat'"},
        BadData{"missing_region",
                [](json& d, SkeletonFiles&) {
                    d["skins"]["default"]["main"]["square"]["image"] = "circle";
                },
                "at /skins/default/main/square/image:", "no region 'circle'"},
        BadData{"slot_shows_what_no_skin_has",
                [](json& d, SkeletonFiles&) { d["slots"][0]["attachment"] = "triangle"; },
                "at /slots/0/attachment:", "no skin has an attachment 'triangle'"},
        BadData{"bad_colour", [](json& d, SkeletonFiles&) { d["slots"][0]["colour"] = "#12345"; },
                "at /slots/0/colour:", "expected a colour"},
        BadData{"missing_atlas", [](json& d, SkeletonFiles&) { d["atlas"] = "atlases/robot"; },
                "at /atlas:", "no atlas 'atlases/robot'"},
        BadData{"atlas_outside_the_root", [](json& d, SkeletonFiles&) { d["atlas"] = "../atlas"; },
                "at /atlas:", "no atlas"},
        BadData{"missing_atlas_image",
                [](json&, SkeletonFiles& f) {
                    // The skeleton stays untouched here. The error still names the skeleton file
                    // but adds the atlas and a path inside the atlas file, which is what the
                    // expected text "its atlas 'atlas' at" checks.
                    f.write("atlas.json",
                            R"({"image": "gone", "width": 4, "height": 4, "regions": {}})");
                },
                "its atlas 'atlas' at /image:", "no image 'gone.png'"},
        BadData{"garbage_atlas_image",
                [](json&, SkeletonFiles& f) { f.write("atlas.png", "not a picture at all"); },
                "its atlas 'atlas' at /image:", "the image 'atlas' could not be loaded"},
        BadData{"truncated_atlas_image",
                [](json&, SkeletonFiles& f) {
                    // The first half still begins with the PNG signature, so the file is
                    // recognised as a picture and fails only when decoding runs out of data,
                    // unlike the garbage case above.
                    const std::string png = f.read("atlas.png");
                    f.write("atlas.png", png.substr(0, png.size() / 2));
                },
                "its atlas 'atlas' at /image:", "the image 'atlas' could not be loaded"},
        BadData{"region_outside_the_atlas_image",
                [](json&, SkeletonFiles& f) {
                    // The region starts inside the image but ends at 2 + 4 = 6, past the width of
                    // 4, so checking the start alone would let it through.
                    f.write("atlas.json", R"({"image": "atlas", "width": 4, "height": 4,
                        "regions": {"square": {"x": 2, "y": 0, "width": 4, "height": 4}}})");
                },
                "its atlas 'atlas' at /regions/square:", "not lie inside the image"},
        BadData{"region_whose_end_passes_the_int_range",
                [](json&, SkeletonFiles& f) {
                    // Here x + width is 2147483647 + 4, which does not fit in an int. A bounds
                    // check that adds the two as ints could wrap to a negative end and accept the
                    // region.
                    f.write("atlas.json", R"({"image": "atlas", "width": 4, "height": 4,
                        "regions": {"square": {"x": 2147483647, "y": 0, "width": 4, "height": 4}}})");
                },
                "its atlas 'atlas' at /regions/square:", "not lie inside the image"},
        BadData{"whole_number_past_the_int_range",
                [](json&, SkeletonFiles& f) {
                    // 4294967300 is 2^32 + 4. Cut down to 32 bits it would become 4, a plausible
                    // width, so the range must be checked before the number is narrowed.
                    f.write("atlas.json", R"({"image": "atlas", "width": 4294967300, "height": 4,
                        "regions": {}})");
                },
                "its atlas 'atlas' at /width:", "expected a whole number from"},
        BadData{"animated_unknown_bone",
                [](json& d, SkeletonFiles&) {
                    // The key itself is well formed, which leaves the bone's name as the only
                    // fault.
                    d["animations"]["a"]["bones"]["tail"]["rotation"] =
                        parsed(R"([{"time": 0, "value": 1}])");
                },
                "at /animations/a/bones/tail:", "no bone named 'tail'"},
        BadData{"keys_out_of_order",
                [](json& d, SkeletonFiles&) {
                    // Each key is valid alone. The second, at 0.5 after 1, breaks the order, so
                    // the path points at index 1.
                    keyRotation(d, R"([{"time": 1, "value": 0}, {"time": 0.5, "value": 1}])");
                },
                "at /animations/a/bones/root/rotation/1/time:", "time order"},
        BadData{"bad_curve",
                [](json& d, SkeletonFiles&) {
                    // The first of the four numbers is x1, and 1.5 lies outside 0 to 1.
                    keyRotation(d, R"([{"time": 0, "value": 0, "curve": [1.5, 0, 0.5, 1]}])");
                },
                "at /animations/a/bones/root/rotation/0/curve:", "x1 and x2 in 0 to 1"},
        BadData{
            "attachment_key_no_skin_has",
            [](json& d, SkeletonFiles&) {
                // The slot 'main' exists, so the reader gets as far as the key and reports its
                // name, not the slot.
                d["animations"]["a"]["slots"]["main"]["attachment"] =
                    parsed(R"([{"time": 0, "name": "wide"}])");
            },
            "at /animations/a/slots/main/attachment/0/name:", "no skin has an attachment 'wide'"}),
    [](const testing::TestParamInfo<BadData>& info) { return info.param.name; });

// Counts lines of every level, not just errors, so an extra warning or info line about the missing
// file would fail the test.
TEST(SkeletonReaderTest, MissingFileIsRefusedQuietlyApartFromOneError) {
    SkeletonFiles files;
    const std::uint64_t from = Log::nextSequence();
    EXPECT_EQ(files.resources().load<SkeletonData>("nowhere"), nullptr);
    const std::vector<LogLine> lines = Log::linesSince(from);
    // Stops the test here if the count is wrong, since the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, testing::HasSubstr("Skeleton file 'nowhere' refused"));
}

TEST(SkeletonReaderTest, LoadsOnceAndShares) {
    SkeletonFiles files;
    const auto first = files.load(minimalSkeleton());
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: the second load must return the same object. `first` stays
    // alive meanwhile, so this does not show whether the object would be kept once nobody holds
    // it.
    EXPECT_EQ(files.resources().load<SkeletonData>("skeleton"), first);
    EXPECT_EQ(first->resourcePath(), "skeleton");
}

} // namespace
