/*
 * Table-driven checks of KGridRules: Spin steps a number held as text, and the scroll helpers
 * derive a scroll maximum from content and window sizes and move a position by an action within
 * it.
 */
#include <gtest/gtest.h>

#include "core/model/grid/kgridrules.h"

TEST(KGridRules, SpinsStopAtTheirLimits) {
    struct Case {
        const char* text;
        int kind, minimum, maximum, step;
        const char* expected;
    };
    // A bound of -1 is left open. Kind 1 gives whole numbers, so 2.5 plus 1 gives 3, and
    // unparsable text starts at 0. The kind 2 rows step past the bounds given.
    const Case cases[] = {
        {"5", 1, -1, 5, 1, "5"},      {"5", 1, -1, -1, 1, "6"},    {"4", 1, -1, 5, 1, "5"},
        {"0", 1, 0, -1, -1, "0"},     {"0", 1, -1, -1, -1, "-1"},  {"1.5", 2, -1, -1, 1, "2.5"},
        {"2", 2, -1, -1, -1, "1"},    {"abc", 1, -1, -1, 1, "1"},  {"10", 1, -1, 10, 1, "10"},
        {"10", 1, -1, 10, -1, "9"},   {"2.5", 1, -1, -1, 1, "3"},  {"2.5", 2, -1, -1, 1, "3.5"},
        {"9.5", 2, -1, 10, 1, "10.5"}, {"0.25", 2, 0, -1, -1, "-0.75"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KGridRules::Spin(c.text, c.kind, c.minimum, c.maximum, c.step), c.expected)
            << c.text << " kind " << c.kind << " step " << c.step;
    }
}

TEST(KGridRules, ScrollRangesAndSteps) {
    // Smaller than the window: nothing to scroll; larger: a tenth more rows.
    EXPECT_EQ(KGridRules::VerticalMax(100, 300), 0);
    EXPECT_EQ(KGridRules::HorizontalMax(200, 300), 0);
    // The overflow of 400 plus a tenth of 600 gives 460; the horizontal maximum adds no such
    // margin.
    EXPECT_EQ(KGridRules::VerticalMax(600, 200), 460);
    EXPECT_EQ(KGridRules::HorizontalMax(500, 300), 200);

    using A = KGridRules::ScrollAction;
    struct Case {
        int position;
        A action;
        int thumb, expected;
    };
    // Results clamp to the range 0..300: paging up from 100 gives 0, and a thumb at 900 gives 300.
    const Case cases[] = {
        {100, A::kLineDown, 0, 160}, {100, A::kLineUp, 0, 40},   {100, A::kPageDown, 0, 220},
        {100, A::kPageUp, 0, 0},     {100, A::kTop, 0, 70},      {100, A::kBottom, 0, 130},
        {100, A::kThumb, 250, 250},  {280, A::kLineDown, 0, 300}, {100, A::kThumb, 900, 300},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KGridRules::Scroll(c.position, c.action, c.thumb, 300), c.expected)
            << c.position << " " << static_cast<int>(c.action);
    }
    // No range: every action stays at 0.
    EXPECT_EQ(KGridRules::Scroll(0, A::kLineDown, 0, 0), 0);
    EXPECT_EQ(KGridRules::Scroll(0, A::kBottom, 0, -20), 0);
}
