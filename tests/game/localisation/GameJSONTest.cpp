// The generic JSON frame: its name, version and elements, records read by key = field name.
#include "game/localisation/GameJSON.h"

#include "LocalisationTest.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace game {

struct Level {
    std::string title;
    int stars = 0;
};
// Names the fields to be read, each under a JSON key of the same name.
ORV_JSON_RECORD(Level, title, stars)

} // namespace game

namespace {

using GameJSONTest = localisation_test::LocalisationTest;

TEST_F(GameJSONTest, ReadsTheFrameAndItsElements) {
    // "secret" is no field of Level and is passed over without an error, so a file may hold more
    // than the record.
    write("Game/levels.json", R"({"version": "2", "name": "levels", "elements": [
        {"title": "Meadow", "stars": 3}, {"title": "Beach", "stars": 1, "secret": true}]})");
    const game::GameJSON<game::Level> levels("Game/levels.json");
    EXPECT_EQ(levels.getName(), "levels");
    EXPECT_EQ(levels.getVersion(), "2");
    ASSERT_EQ(levels.getElements().size(), 2u);
    EXPECT_EQ(levels.getElement(1)->title, "Beach");
    // With two elements the last position is 1. Position 2 gives null and logs one line, and
    // doesn't throw.
    EXPECT_EQ(levels.getElement(2), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no element 2 among 2")));
}

TEST_F(GameJSONTest, AMistypedElementLeavesItEmpty) {
    write("Game/levels.json",
          R"({"version": "1", "name": "levels", "elements": [{"title": "A", "stars": 1.5}]})");
    // The path works without its extension too. One bad value, 1.5 for an int, costs the whole
    // list and not just its element.
    const game::GameJSON<game::Level> levels("Game/levels");
    EXPECT_THAT(levels.getElements(), IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("at /elements/0/stars: expected a whole")));
}

} // namespace
