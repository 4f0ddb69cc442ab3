/*
 * Checks that whole-number parsing takes only a signed value that fits in 32 bits, with spaces
 * around it allowed, and that the checking form reports a refusal through the installed prompt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/krecordingprompt.h"
#include "platform/ui/kdialognumber.h"

TEST(KDialogNumber, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 is no int32. That
    // same number as text, one past the maximum, fails.
    const Case cases[] = {{" 12 ", true, 12},     {"+3", true, 3},       {"-7", true, -7},
                          {"0", true, 0},         {"12.0", false, 0},    {"1e2", false, 0},
                          {"", false, 0},         {"abc", false, 0},     {"2147483648", false, 0},
                          {"-2147483648", true, -2147483647 - 1},        {"5 5", false, 0}};
    for (const Case& c : cases) {
        // The 99 shows that a failed read leaves the output alone.
        int32_t value = 99;
        EXPECT_EQ(KDialogNumber::ReadWhole(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 99) << c.text;
    }
    KRecordingPrompt prompt;
    int32_t value = 0;
    EXPECT_TRUE(KDialogNumber::CheckWhole("4", value));
    EXPECT_FALSE(KDialogNumber::CheckWhole("4.5", value));
    EXPECT_EQ(value, 4);
    EXPECT_EQ(prompt.Messages(), std::vector<std::string>{KDialogNumber::kRefusal});
}
