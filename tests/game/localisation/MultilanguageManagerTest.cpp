// The language manager: the language chosen at first start and kept, the XML text file read
// from "Game/" or else "Model/", and the registered texts rewritten on a change of language.
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/localisation/MultilanguageText.h"
#include "LocalisationTest.h"

#include <gmock/gmock.h>
#include <optional>

using engine::SystemLanguage;
using game::MultilanguageManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class MultilanguageManagerTest : public localisation_test::LocalisationTest {
protected:
    // The string and sound tables, which Init makes too, are not what these tests look at.
    MultilanguageManagerTest() {
        // Init reads these files as well, and the tests compare the logged errors exactly. Valid
        // tables without any groups keep the log to the text file. Three languages are listed
        // because the longest text file here has three.
        write("Game/multilanguage-strings.json",
              R"({"name": "", "laguages": [{"language": "0", "stringsGroups": []},
                  {"language": "1", "stringsGroups": []}, {"language": "2", "stringsGroups": []}]})");
        write("Game/multilanguage-sounds.json", R"({"name": "", "groupSounds": []})");
    }
    // The position of an entry is its language number: the first is language 0.
    void writeTexts(const std::vector<std::string>& languages) {
        write("Game/multilanguage-text.xml", xmlOf(languages));
    }
    // The object must have a ui::Text, as the pointer isn't checked. A TextMesh has to be read
    // directly.
    std::string shown(const engine::GameObject& o) {
        return o.getComponent<engine::ui::Text>()->text;
    }
};

struct ChoiceCase {
    std::string name;
    // Empty stands for a first start, with nothing in the preferences. A stored 0 is a real choice
    // and differs from that.
    std::optional<int> stored;
    SystemLanguage device;
    int language;
};

class LanguageChoiceTest : public MultilanguageManagerTest,
                           public testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoiceTest, TakesTheStoredLanguageElseTheDevicesAndStoresIt) {
    // Two languages, so that both 0 and 1 are valid choices and none of the cases falls back for
    // lack of texts.
    writeTexts({"<a>en</a>", "<a>es</a>"});
    if (GetParam().stored) {
        prefs().setInt("LENGUAGE", *GetParam().stored);
    }
    // The device's language and the stored one are both read during Init, so they have to be set
    // before it.
    onDevice(GetParam().device);
    EXPECT_EQ(initManager().language(), GetParam().language);
    // The default of -1 tells a choice that was never stored from language 0.
    EXPECT_EQ(prefs().getInt("LENGUAGE", -1), GetParam().language);
}

// A device language outside the manager's list, such as French or Unknown, gives language 0. In
// "StoredWinsOverANewDevice" the stored 0 holds although a Spanish device would give 1.
INSTANTIATE_TEST_SUITE_P(
    FirstStartAndLater, LanguageChoiceTest,
    testing::Values(ChoiceCase{"SpanishDevice", {}, SystemLanguage::Spanish, 1},
                    ChoiceCase{"FrenchDevice", {}, SystemLanguage::French, 0},
                    ChoiceCase{"EnglishDevice", {}, SystemLanguage::English, 0},
                    ChoiceCase{"UnknownDevice", {}, SystemLanguage::Unknown, 0},
                    ChoiceCase{"StoredWinsOverANewDevice", 0, SystemLanguage::Spanish, 0},
                    ChoiceCase{"StoredSpanish", 1, SystemLanguage::English, 1}),
    [](const auto& info) { return info.param.name; });

// English stands at places 0 and 2 of the list. Place 0 is only the fallback and isn't compared,
// so the match is found at place 2 and the language is 2, not 0.
TEST_F(MultilanguageManagerTest, ComparesEveryListedLanguageButTheFirst) {
    writeTexts({"<a>0</a>", "<a>1</a>", "<a>2</a>"});
    onDevice(SystemLanguage::English);
    MultilanguageManager::Init(
        {{SystemLanguage::English, SystemLanguage::German, SystemLanguage::English}});
    EXPECT_EQ(manager().language(), 2);
}

TEST_F(MultilanguageManagerTest, AStoredLanguageTheFileLacksFallsBackToTheFirst) {
    writeTexts({"<a>en</a>", "<a>es</a>"});
    // The file has languages 0 and 1. The 5 is logged once and overwritten by 0, so the next start
    // finds a valid number.
    prefs().setInt("LENGUAGE", 5);
    EXPECT_EQ(initManager().language(), 0);
    EXPECT_EQ(prefs().getInt("LENGUAGE"), 0);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("stored language 5")));
}

TEST_F(MultilanguageManagerTest, ReadsTheGameFileWholeAndNeverTheModelFile) {
    writeTexts({"<shared>game</shared>"});
    // Holds an id that the other file lacks. If the two were merged, "onlyModel" would be found
    // here.
    write("Model/multilanguage-text.xml",
          xmlOf({"<shared>model</shared><onlyModel>m</onlyModel>"}));
    initManager();
    EXPECT_EQ(manager().getText("shared"), "game");
    EXPECT_EQ(manager().getText("onlyModel"), std::nullopt);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no text 'onlyModel'")));
}

// The model file is a fallback for the file as a whole, not for single ids.
TEST_F(MultilanguageManagerTest, ReadsTheModelFileWhenTheGameHasNone) {
    write("Model/multilanguage-text.xml", xmlOf({"<shared>model</shared>"}));
    initManager();
    EXPECT_EQ(manager().getText("shared"), "model");
}

// The title's attribute is skipped and the text inside its nested tag is joined in place: "Hi ",
// "there" and "!". The notes element adds no entry, while the empty language element adds an empty
// one, so two entries remain and later languages keep their numbers.
TEST_F(MultilanguageManagerTest, ReadsLanguageElementsOnlyEachEntryWithAllItsText) {
    write("Game/multilanguage-text.xml",
          "<languages><language><title lang='x'>Hi <b>there</b>!</title></language>"
          "<notes><title>ignored</title></notes><language/></languages>");
    initManager();
    ASSERT_EQ(manager().data.size(), 2u);
    EXPECT_EQ(manager().data[0].at("title"), "Hi there!");
    EXPECT_THAT(manager().data[1], IsEmpty());
}

// Reading goes a, b, then stops at the second a. So language 0 has two texts, a keeps its first
// value, c is never reached, and language 1 has its entry but no texts.
TEST_F(MultilanguageManagerTest, ATextIdTwiceStopsTheLoadWhereItStands) {
    writeTexts({"<a>1</a><b>2</b><a>3</a><c>4</c>", "<a>es</a>"});
    initManager();
    ASSERT_EQ(manager().data.size(), 2u);
    EXPECT_EQ(manager().data[0].size(), 2u);
    EXPECT_EQ(manager().data[0].at("a"), "1");
    EXPECT_THAT(manager().data[1], IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'a' is twice in language 0")));
}

struct BadFileCase {
    std::string name;
    std::string text; // none written when empty
    // Only a part of the logged line, as the reason may go on with details such as the byte
    // position.
    std::string error;
};

class BadTextFileTest : public MultilanguageManagerTest,
                        public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadTextFileTest, LoadsNothingLogsWhyAndTheAppGoesOn) {
    if (!GetParam().text.empty()) {
        write("Game/multilanguage-text.xml", GetParam().text);
    }
    initManager();
    EXPECT_THAT(manager().data, IsEmpty());
    // Taken before getText is called, since a lookup that finds nothing may log a line of its own
    // and the match allows just one.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(GetParam().error)));
    EXPECT_EQ(manager().getText("a"), std::nullopt);
    // The manager is kept with empty data, and further frames must run with it.
    frames(2);
}

// The length 10 is given for "NotText" because its bytes end in zeros, at which a plain string
// literal would be cut short. "Missing" leaves its text empty, so no file is written and the error
// names both places that were tried.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTextFileTest,
    testing::Values(BadFileCase{"Malformed", "<languages><language><a>x</language>",
                                "'Game/multilanguage-text.xml' refused: malformed XML at byte"},
                    BadFileCase{"NotText", std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                                "'Game/multilanguage-text.xml' refused"},
                    BadFileCase{"OtherDocumentElement", "<texts><language/></texts>",
                                "its document element is <texts>, not <languages>"},
                    BadFileCase{"Missing", "",
                                "neither Game/multilanguage-text.xml nor "
                                "Model/multilanguage-text.xml is among the resources"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MultilanguageManagerTest, ASecondInitChangesNothing) {
    writeTexts({"<a>en</a>", "<a>es</a>"});
    onDevice(SystemLanguage::Spanish);
    initManager();
    // The list given here differs from the default one, so had the second call been taken up,
    // langs would show it.
    MultilanguageManager::Init({{SystemLanguage::Spanish, SystemLanguage::English}});
    EXPECT_EQ(manager().langs, MultilanguageManager::DEFAULT_LANGS);
    EXPECT_EQ(manager().language(), 1);
}

TEST_F(MultilanguageManagerTest, TheFirstManagerInAScenesStaysAndALaterOneRemovesItself) {
    writeTexts({"<a>en</a>"});
    engine::GameObject& first = object("First");
    first.addComponent<MultilanguageManager>();
    // A reference that turns false when its object is destroyed, which is how the test sees the
    // second manager go. A plain C++ reference would dangle then.
    engine::Ref<engine::GameObject> second(&object("Second"));
    second->addComponent<MultilanguageManager>();
    // Both managers start in this frame, in the order they were added. The first becomes the
    // instance and is kept over scene changes; the second finds it and destroys its own object.
    frames(1);
    EXPECT_EQ(MultilanguageManager::instance->gameObject().name(), "First");
    EXPECT_TRUE(world().survivesSceneChange(first));
    EXPECT_FALSE(second);
    EXPECT_EQ(manager().getText("a"), "en");
}

struct RewriteCase {
    std::string name;
    std::string spanish;
    std::string shown; // texts a, b and c after the change
    std::vector<std::string> errors;
};

class RewriteTest : public MultilanguageManagerTest,
                    public testing::WithParamInterface<RewriteCase> {};

// Every text up to the first whose id the new language lacks, in the order they registered.
TEST_P(RewriteTest, ChangeLanguageStoresItAndRewritesTheTextsInOrder) {
    writeTexts({"<a>one</a><b>two</b><c>three</c>", GetParam().spanish});
    initManager();
    // Each call runs a frame before the next object is made, so the texts register as a, b, c, and
    // a change of language rewrites them in that order.
    engine::GameObject& a = textShowing("a", "A");
    engine::GameObject& b = textShowing("b", "B");
    engine::GameObject& c = textShowing("c", "C");
    manager().changeLanguage(1);
    EXPECT_EQ(shown(a) + "," + shown(b) + "," + shown(c), GetParam().shown);
    // The new language is in force and stored even when the rewriting stopped early, so the number
    // alone doesn't tell that all texts were changed.
    EXPECT_EQ(manager().language(), 1);
    EXPECT_EQ(prefs().getInt("LENGUAGE"), 1);
    EXPECT_EQ(takeErrors(), GetParam().errors);
}

// In "StopsAtAMissingId" Spanish has no b. Text a is already changed, b keeps "two", and c keeps
// "three" although Spanish has a text for it, as nothing after the first miss is looked up.
INSTANTIATE_TEST_SUITE_P(
    Changes, RewriteTest,
    testing::Values(RewriteCase{"Whole", "<a>uno</a><b>dos</b><c>tres</c>", "uno,dos,tres", {}},
                    RewriteCase{"StopsAtAMissingId",
                                "<a>uno</a><c>tres</c>",
                                "uno,two,three",
                                {"MultilanguageManager: language 1 has no text 'b'"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MultilanguageManagerTest, ALanguageTheFileLacksIsRefusedAndNothingChanges) {
    writeTexts({"<a>one</a>", "<a>uno</a>"});
    initManager();
    engine::GameObject& a = textShowing("a");
    // Languages are 0 and 1 here, so 2 is one past the end. It is refused before the texts, the
    // current language or the preference are touched.
    manager().changeLanguage(2);
    EXPECT_EQ(shown(a), "one");
    EXPECT_EQ(manager().language(), 0);
    EXPECT_EQ(prefs().getInt("LENGUAGE"), 0);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("language 2 is not one of the 2")));
}

TEST_F(MultilanguageManagerTest, ATextWhoseIdIsMissingKeepsItsTextAndIsNotRegistered) {
    writeTexts({"<a>one</a>"});
    initManager();
    engine::GameObject& o = object();
    // A text of its own, so that the failed lookup can be seen to leave it and not clear it.
    o.addComponent<engine::ui::Text>().text = "before";
    o.addComponent<game::MultilanguageText>().nameID = "nope";
    frames(1);
    EXPECT_EQ(shown(o), "before");
    // An id that failed at the start stays out of the list, so a later change of language doesn't
    // try it again, nor stop at it.
    EXPECT_THAT(manager().multilanguageTexts, IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no text 'nope'")));
}

TEST_F(MultilanguageManagerTest, ADestroyedTextLeavesTheList) {
    writeTexts({"<a>one</a>", "<a>uno</a>"});
    initManager();
    world().destroy(textShowing("a"));
    // The destruction takes effect with the frame, and the text has left the list after it.
    frames(1);
    EXPECT_THAT(manager().multilanguageTexts, IsEmpty());
}

TEST_F(MultilanguageManagerTest, TextsShowLineBreaksWhileGetTextKeepsTheBackslash) {
    // A raw string: the file holds a backslash and an n, two characters. getText returns them as
    // they are, and the component turns them into one line break when it shows the text.
    writeTexts({R"(<a>first\nsecond</a>)"});
    initManager();
    EXPECT_EQ(manager().getText("a"), R"(first\nsecond)");
    EXPECT_EQ(shown(textShowing("a")), "first\nsecond");

    // The local name hides the fixture's world() from here to the end of the test.
    engine::GameObject& world = object("World");
    // The component writes to a TextMesh just as it does to a ui::Text.
    world.addComponent<engine::TextMesh>();
    world.addComponent<game::MultilanguageText>().nameID = "a";
    frames(1);
    EXPECT_EQ(world.getComponent<engine::TextMesh>()->text, "first\nsecond");
}

TEST_F(MultilanguageManagerTest, ATextWithoutATextComponentSaysSo) {
    writeTexts({"<a>one</a>"});
    initManager();
    // The id exists, so the single error is about the missing component and not about the text.
    object("Bare").addComponent<game::MultilanguageText>().nameID = "a";
    frames(1);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("on 'Bare' needs a Text or a TextMesh")));
}

} // namespace
