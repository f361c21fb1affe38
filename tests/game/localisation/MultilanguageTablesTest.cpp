// The string and sound tables: groups by id and position in the current language, the JSON
// records refused with their file, path and reason, and the clips of every language loaded
// from the folder the sound file was found in.
#include "game/localisation/MultilanguageSounds.h"
#include "game/localisation/MultilanguageStrings.h"
#include "LocalisationTest.h"

#include <gmock/gmock.h>

using game::MultilanguageSounds;
using game::MultilanguageStrings;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The key "laguages" is spelled as the reader expects it; any other spelling would be refused as
// missing. A language is found by its position in the array, and the name beside it is only a
// label. Both languages list their groups in the same order, which the lookup by place depends on.
constexpr const char* kStrings = R"({
    "name": "strings", "comment": "keys the records lack are ignored",
    "laguages": [
        {"language": "English", "stringsGroups": [
            {"nameID": "colours", "strings": ["red", "blue"]},
            {"nameID": "numbers", "strings": ["zero", "one", "two", "three"]}]},
        {"language": "Español", "stringsGroups": [
            {"nameID": "colours", "strings": ["rojo", "azul"]},
            {"nameID": "numbers", "strings": ["cero", "uno", "dos", "tres"]}]}]})";

class MultilanguageTablesTest : public localisation_test::LocalisationTest {
protected:
    // Init reads the text file too. Two languages here are what lets the tests change to language
    // 1 and back.
    MultilanguageTablesTest() {
        write("Game/multilanguage-text.xml", xmlOf({"<a>en</a>", "<a>es</a>"}));
    }
    // Only for tests whose file is accepted. A refused file leaves the instance null, and then it
    // must be compared and not dereferenced.
    MultilanguageStrings& strings() { return *MultilanguageStrings::instance; }
    MultilanguageSounds& sounds() { return *MultilanguageSounds::instance; }
    // Gives a word for an empty clip, so that a failed comparison prints a path or "none".
    std::string clipPath(const MultilanguageSounds::Clip& clip) {
        return clip ? clip->resourcePath() : "none";
    }
};

TEST_F(MultilanguageTablesTest, StringsFollowTheCurrentLanguage) {
    write("Game/multilanguage-strings.json", kStrings);
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    EXPECT_EQ(strings().getText("numbers", 3), "three");
    manager().changeLanguage(1);
    // The same table answers in the new language without being read again, as the current language
    // is looked up on each call.
    EXPECT_EQ(strings().getText("numbers", 3), "tres");
    EXPECT_EQ(strings().getGroupID("colours"), 0);
}

// The group ids are taken once, from the language in use when the table is made. That is Spanish
// here, so "numbers" is place 1. After the change to English, place 1 is "colours" and the answer
// is "red". Files must therefore list their groups in the same order in every language.
TEST_F(MultilanguageTablesTest, AGroupIsFoundAtItsPlaceInTheLanguageOfCreation) {
    onDevice(engine::SystemLanguage::Spanish);
    write("Game/multilanguage-strings.json", R"({"name": "", "laguages": [
        {"language": "English", "stringsGroups": [{"nameID": "numbers", "strings": ["zero"]},
                                                  {"nameID": "colours", "strings": ["red"]}]},
        {"language": "Español", "stringsGroups": [{"nameID": "colores", "strings": ["rojo"]},
                                                  {"nameID": "numbers", "strings": ["cero"]}]}]})");
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    EXPECT_EQ(strings().hashNames, (std::vector<std::string>{"colores", "numbers"}));
    manager().changeLanguage(0);
    EXPECT_EQ(strings().getText("numbers", 0), "red");
}

// The first place wins, so the second group, with "nil", can't be reached by its id.
TEST_F(MultilanguageTablesTest, AGroupIdGivenTwiceFindsItsFirstPlace) {
    write("Game/multilanguage-strings.json", R"({"name": "", "laguages": [
        {"language": "English", "stringsGroups": [{"nameID": "numbers", "strings": ["zero"]},
                                                  {"nameID": "numbers", "strings": ["nil"]}]}]})");
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    EXPECT_EQ(strings().getGroupID("numbers"), 0);
    EXPECT_EQ(strings().getText("numbers", 0), "zero");
}

// Ids are matched with their case, so "Numbers" isn't "numbers". The group has four strings, which
// makes 4 the first position past the end, and negative positions are refused as well. Four
// lookups give three log lines, since the two for "Numbers" share one.
TEST_F(MultilanguageTablesTest, UnknownGroupsAndPositionsAreLoggedAndGiveNothing) {
    write("Game/multilanguage-strings.json", kStrings);
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    EXPECT_EQ(strings().getGroupID("Numbers"), -1);
    EXPECT_EQ(strings().getText("Numbers", 0), std::nullopt);
    EXPECT_EQ(strings().getText("numbers", 4), std::nullopt);
    EXPECT_EQ(strings().getText("numbers", -1), std::nullopt);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no group 'Numbers'"),
                                          HasSubstr("'numbers' has no position 4"),
                                          HasSubstr("'numbers' has no position -1")));
}

TEST_F(MultilanguageTablesTest, ASecondInitKeepsTheFirstTable) {
    write("Game/multilanguage-strings.json", kStrings);
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    const MultilanguageStrings* first = MultilanguageStrings::instance.get();
    // A file without any languages: had the second Init read it and made a new table, the instance
    // would have changed.
    write("Game/multilanguage-strings.json", "{}");
    MultilanguageStrings::Init();
    EXPECT_EQ(MultilanguageStrings::instance.get(), first);
}

struct RefusedCase {
    std::string name;
    // The whole content of the string file, written as it stands.
    std::string json;
    // What follows "refused: " in the logged line, either the place of a syntax error or the path
    // to the wrong value and the reason.
    std::string error;
};

class RefusedStringFileTest : public MultilanguageTablesTest,
                              public testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStringFileTest, MakesNoTableAndNamesTheFileThePathAndTheReason) {
    write("Game/multilanguage-strings.json", GetParam().json);
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    // Holds only if no table is left over from an earlier test.
    EXPECT_EQ(MultilanguageStrings::instance, nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'Game/multilanguage-strings.json' refused: " +
                                                    GetParam().error)));
    // The app must keep running without a string table.
    frames(2);
}

// The paths count from 0, so strings/1 in "MistypedString" is the second entry, the number 2 after
// "a". "/" alone is the document itself. Each case holds one mistake, as a file is refused with a
// single line.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedStringFileTest,
    testing::Values(
        RefusedCase{"Malformed", R"({"name": "x", "laguages": [)", "malformed JSON at byte"},
        RefusedCase{"MissingKey", R"({"name": "x", "laguages": [{"language": "en"}]})",
                    "at /laguages/0/stringsGroups: missing"},
        RefusedCase{"MistypedKey", R"({"name": 3, "laguages": []})", "at /name: expected a string"},
        RefusedCase{"MistypedString",
                    R"({"name": "", "laguages": [{"language": "en", "stringsGroups": [
                        {"nameID": "n", "strings": ["a", 2]}]}]})",
                    "at /laguages/0/stringsGroups/0/strings/1: expected a string"},
        RefusedCase{"NotAnObject", "[]", "at /: expected an object"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MultilanguageTablesTest, TheModelStringFileServesWhenTheGameHasNone) {
    write("Model/multilanguage-strings.json", kStrings);
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    initManager();
    EXPECT_EQ(strings().getText("colours", 1), "blue");
}

// A path without a bar names the same clip in every language's folder. With a bar, the part at the
// language's position is used: again-en for ENG and again-es for SPA. The folder follows the
// language in both cases.
TEST_F(MultilanguageTablesTest, SoundsTakeOneClipForEveryLanguageOrOneEachAfterABar) {
    write("Game/multilanguage-sounds.json", R"({"name": "voices", "groupSounds": [
        {"nameID": "instructions", "paths": ["correct", "again-en|again-es"]}]})");
    for (const char* clip : {"ENG/correct", "SPA/correct", "ENG/again-en", "SPA/again-es"}) {
        writeClip(std::string("Game/MultilangSounds/") + clip);
    }
    write("Game/multilanguage-strings.json", kStrings);
    initManager();
    EXPECT_EQ(clipPath(sounds().getSound("instructions", 0)), "Game/MultilangSounds/ENG/correct");
    EXPECT_EQ(clipPath(sounds().getSound("instructions", 1)), "Game/MultilangSounds/ENG/again-en");
    manager().changeLanguage(1);
    EXPECT_EQ(clipPath(sounds().getSound("instructions", 0)), "Game/MultilangSounds/SPA/correct");
    EXPECT_EQ(clipPath(sounds().getSound("instructions", 1)), "Game/MultilangSounds/SPA/again-es");
    // An unfound clip is logged as a warning, not an error. The files being right is shown by the
    // paths above, and this shows only that nothing was refused.
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(MultilanguageTablesTest, AModelSoundFileTakesItsClipsFromModel) {
    write("Model/multilanguage-sounds.json",
          R"({"name": "", "groupSounds": [{"nameID": "g", "paths": ["one"]}]})");
    // The same clip also lies under "Game/", so taking it from the wrong folder would show in the
    // path and not as an empty clip. The Spanish one isn't written at all, which costs a warning
    // that this test leaves unread.
    writeClip("Game/MultilangSounds/ENG/one");
    writeClip("Model/MultilangSounds/ENG/one");
    write("Game/multilanguage-strings.json", kStrings);
    initManager();
    EXPECT_EQ(sounds().sourcePath, "Model/");
    EXPECT_EQ(clipPath(sounds().getSound("g", 0)), "Model/MultilangSounds/ENG/one");
}

// Each group gets as many places as the longest one has, here 5, so the table holds 2 languages ×
// 2 groups × 5 places = 20 clips. "short" fills two of its places and the other three stay empty.
TEST_F(MultilanguageTablesTest, GroupsShareTheLongestLengthAndMissingClipsStayEmpty) {
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": [
        {"nameID": "short", "paths": ["a", "b"]},
        {"nameID": "long", "paths": ["a", "b", "c", "d", "e"]}]})");
    for (const char* clip : {"a", "b", "c", "d"}) {
        writeClip(std::string("Game/MultilangSounds/ENG/") + clip);
        writeClip(std::string("Game/MultilangSounds/SPA/") + clip);
    }
    write("Game/multilanguage-strings.json", kStrings);
    initManager();
    EXPECT_EQ(sounds().positions(), 5u);
    EXPECT_EQ(sounds().sounds.size(), 2u * 2u * 5u);
    EXPECT_EQ(clipPath(sounds().getSound("short", 1)), "Game/MultilangSounds/ENG/b");
    // Position 3 is past the paths of "short" but within the shared length, so it gives an empty
    // clip without an error.
    EXPECT_EQ(clipPath(sounds().getSound("short", 3)), "none");
    EXPECT_EQ(clipPath(sounds().getSound("long", 4)), "none");
    EXPECT_THAT(takeErrors(), IsEmpty());
    // The clip "e" is named but has no file, which warns once for each language. The places that
    // only pad "short" aren't looked for and add no warning.
    EXPECT_THAT(takeWarnings(), ElementsAre(HasSubstr("no clip Game/MultilangSounds/ENG/e"),
                                            HasSubstr("no clip Game/MultilangSounds/SPA/e")));
}

TEST_F(MultilanguageTablesTest, SoundGroupsAreMatchedExactlyAndPositionsChecked) {
    write("Game/multilanguage-sounds.json",
          R"({"name": "", "groupSounds": [{"nameID": "Menu", "paths": ["a"]}]})");
    writeClip("Game/MultilangSounds/ENG/a");
    writeClip("Game/MultilangSounds/SPA/a");
    write("Game/multilanguage-strings.json", kStrings);
    initManager();
    // Asking for the id of an unknown group gives -1 and logs nothing; the first of the two lines
    // below comes from getSound.
    EXPECT_EQ(sounds().getGroupID("menu"), -1);
    EXPECT_EQ(sounds().getSound("menu", 0), nullptr);
    // The only group has one path, so the shared length is 1 and position 1 lies outside the
    // table. That is an error, unlike an empty place within it.
    EXPECT_EQ(sounds().getSound("Menu", 1), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("position 0 of group 'menu'"),
                                          HasSubstr("position 1 of group 'Menu'")));
}

TEST_F(MultilanguageTablesTest, AMalformedSoundFileMakesNoTable) {
    // The group has a number for its id and no paths. Only the first fault, the id, is logged, as
    // reading stops there.
    write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": [{"nameID": 1}]})");
    write("Game/multilanguage-strings.json", kStrings);
    initManager();
    EXPECT_EQ(MultilanguageSounds::instance, nullptr);
    EXPECT_THAT(takeErrors(),
                ElementsAre(HasSubstr("'Game/multilanguage-sounds.json' refused: "
                                      "at /groupSounds/0/nameID: expected a string")));
}

} // namespace
