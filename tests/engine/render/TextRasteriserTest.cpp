/*
 * Checks when the rasteriser draws a new picture of a text and when it hands back the one it has.
 * The pointer from picture() belongs to the rasteriser and is replaced when another look is drawn,
 * so the tests copy out sizes before asking for the next one.
 */
#include "engine/render/TextRasteriser.h"

#include "engine/render/TextMesh.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TextRasteriserTest : public testing_support::EngineTest {
protected:
    // The base fixture is constructed before this member, so object() can already be used here.
    TextMesh& owner = object("label").addComponent<TextMesh>();
    TextRasteriser rasteriser;
};

TEST_F(TextRasteriserTest, DrawsAgainOnlyWhenTheLookChanges) {
    const TextLook look{"Capsule", 32, false, 0, TextAlignment::Left};
    const Texture* first = rasteriser.picture(look, owner);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(rasteriser.picture(look, owner), first);

    // A new picture replaces the last one, which goes.
    const int regularWidth = first->width();
    TextLook bold = look;
    bold.bold = true;
    const Texture* boldPicture = rasteriser.picture(bold, owner);
    // Widths are compared because the first picture may be gone by now and its address used again.
    ASSERT_NE(boldPicture, nullptr);
    EXPECT_GT(boldPicture->width(), regularWidth);
}

TEST_F(TextRasteriserTest, AWidthBreaksTheLinesAndNoTextIsNoPicture) {
    const TextLook oneLine{"one two three four", 32, false, 0, TextAlignment::Left};
    // A wrap width of 0 leaves the text on one line, which gives the height to measure against.
    const int lineHeight = rasteriser.picture(oneLine, owner)->height();
    TextLook narrow = oneLine;
    narrow.wrapWidth = 80;
    const Texture* wrapped = rasteriser.picture(narrow, owner);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width(), 80);
    // Four words within 80 pixels must take at least three lines.
    EXPECT_GE(wrapped->height(), 3 * lineHeight);
    EXPECT_EQ(rasteriser.picture({"", 32, false, 0, TextAlignment::Left}, owner), nullptr);
}

// Sizes a scene could name by mistake draw at the nearest size the rasteriser takes.
TEST_F(TextRasteriserTest, FontSizesAreHeldInRange) {
    const Texture* smallest = rasteriser.picture({"a", 1, false, 0, TextAlignment::Left}, owner);
    ASSERT_NE(smallest, nullptr);
    // The same picture for -5 as for 1 shows that the size is limited before looks are compared.
    // The upper end works alike with 512 and 100000.
    EXPECT_EQ(rasteriser.picture({"a", -5, false, 0, TextAlignment::Left}, owner), smallest);
    const Texture* largest = rasteriser.picture({"a", 512, false, 0, TextAlignment::Left}, owner);
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(rasteriser.picture({"a", 100000, false, 0, TextAlignment::Left}, owner), largest);
}

} // namespace
