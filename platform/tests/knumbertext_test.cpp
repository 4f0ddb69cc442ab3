/*
 * Checks that KNumberText formats and parses numbers with a dot as the decimal point while
 * KScopedLocale sets kCommaDecimalLocale. Formatting keeps at most six decimals and drops trailing
 * zeros.
 */
#include <gtest/gtest.h>

#include "platform/testing/klocaletest.h"
#include "platform/text/knumbertext.h"

TEST(KNumberTextTest, FormatsAndParsesTheSameUnderACommaLocale) {
    KScopedLocale locale(kCommaDecimalLocale);
    const std::pair<double, const char*> shown[] = {
        {100, "100"}, {25.5, "25.5"}, {0.025, "0.025"}, {-0.0000001, "0"}, {3.1415926, "3.141593"}};
    for (const auto& [value, text] : shown) EXPECT_EQ(KNumberText::FormatTrimmed(value), text);

    const std::pair<const char*, int> ints[] = {
        {" 42mm", 42}, {"+7", 7}, {"-12", -12}, {"", 0}, {"abc", 0}, {"99999999999", 2147483647}};
    for (const auto& [text, value] : ints) EXPECT_EQ(KNumberText::ParseInt(text), value) << text;

    const std::pair<const char*, double> doubles[] = {
        {"0.025", 0.025}, {" 80", 80}, {"25%", 25}, {"1,5", 1}, {"x", 0}};
    for (const auto& [text, value] : doubles) EXPECT_DOUBLE_EQ(KNumberText::ParseDouble(text), value) << text;
    EXPECT_EQ(KNumberText::Trim("  25% \t"), "25%");
}
