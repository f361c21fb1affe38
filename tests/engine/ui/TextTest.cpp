// Text inside a canvas: placed in its element's rectangle by its alignment, and broken into
// lines at the element's width.
#include "engine/ui/Text.h"

#include "UiFixture.h"

using namespace engine;

namespace {

class TextTest : public ui_testing::UiFixture {
protected:
    // A 400 × 200 element with its lower-left corner at (100, 100) of the screen.
    ui::Text& text(const std::string& words, TextAnchor alignment) {
        ui::RectTransform& rect = element(canvas(), "label", {100, 100}, {500, 300});
        auto& t = rect.gameObject().addComponent<ui::Text>();
        t.text = words;
        t.alignment = alignment;
        // A frame passes before the text is handed out, so a test draws an element the running
        // engine has already handled.
        frames(1);
        return t;
    }
    // Starts from an empty list on each call, so the counts in the tests cover this one text and
    // not others on the screen.
    static ui::UiDrawList drawn(const ui::Text& t) {
        ui::UiDrawList out;
        t.draw(out);
        return out;
    }
};

TEST_F(TextTest, AlignmentPlacesTheWordsInsideTheRectangle) {
    const ui::UiDrawList centred = drawn(text("Hello", TextAnchor::MiddleCenter));
    ASSERT_EQ(centred.size(), 1u);
    const Rect c = centred[0].screen;
    EXPECT_NE(centred[0].texture, nullptr);
    // The element spans 100 to 500 across and 100 to 300 upwards, so its middle is (300, 200).
    EXPECT_NEAR(c.x + c.width / 2, 300, 1);
    EXPECT_NEAR(c.y + c.height / 2, 200, 1);

    const ui::UiDrawList corner = drawn(text("Hello", TextAnchor::UpperLeft));
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_NEAR(corner[0].screen.x, 100, 1e-3);
    // y grows upwards, so the top edge is y plus height.
    EXPECT_NEAR(corner[0].screen.y + corner[0].screen.height, 300, 1e-3);
}

TEST_F(TextTest, LongWordsBreakAtTheElementsWidthAndNoTextDrawsNothing) {
    ui::Text& t = text("one two three four five six seven eight nine ten", TextAnchor::UpperLeft);
    const ui::UiDrawList wrapped = drawn(t);
    ASSERT_EQ(wrapped.size(), 1u);
    EXPECT_LE(wrapped[0].screen.width, 400);
    t.text = "one";
    // One line's height is the unit for the check below; a factor of 1.5 tells two lines from one
    // without fixing the line spacing.
    const float oneLine = drawn(t)[0].screen.height;
    EXPECT_GT(wrapped[0].screen.height, 1.5f * oneLine) << "more than one line";
    t.text = "";
    EXPECT_TRUE(drawn(t).empty());
}

} // namespace
