/*
 * Tests for KString and the number text helpers. File strings are written as a length word
 * followed by the converted text, and read back to the input. Unwritable or corrupt input fails,
 * marks the file, and leaves the target string as it was. The KNumberText cases run under every
 * locale that the instantiation at the end supplies.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"
#include "core/model/values/knumbertext.h"
#include "platform/testing/klocaletest.h"

namespace {

// Number texts are written and read with a point under any locale.
class KNumberText : public KLocaleTest {};

// The empty string writes only a zero length. For "点A" the length is 3, counting the converted
// bytes rather than the four UTF-8 bytes of the input.
TEST(KString, FileStringsRoundTripAsGbk) {
    KFile out;
    EXPECT_TRUE(KString::WriteString(&out, ""));
    EXPECT_TRUE(KString::WriteString(&out, "点A"));
    EXPECT_EQ(out.Bytes(), std::string("\0\0\0\0\x03\0\0\0\xB5\xE3" "A", 11));

    KFile in(out.Bytes());
    // a starts as "x" to show that reading an empty string overwrites it.
    std::string a = "x", b;
    EXPECT_TRUE(KString::ReadString(&in, a));
    EXPECT_TRUE(KString::ReadString(&in, b));
    EXPECT_EQ(a, "");
    EXPECT_EQ(b, "点A");
}

// A character the conversion cannot write fails the string, and no length word is left behind in
// the file.
TEST(KString, UnwritableTextFailsTheFile) {
    KFile out;
    EXPECT_FALSE(KString::WriteString(&out, "\xF0\x9F\x98\x80"));
    EXPECT_FALSE(out.ok());
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(KString, CorruptLengthsFailWithoutAllocating) {
    struct Case { std::string bytes; const char* why; };
    const Case cases[] = {
        {std::string("\xff\xff\xff\xff", 4), "negative length"},
        {std::string("\xff\xff\xff\x7f" "abc", 7), "length beyond the file"},
        {std::string("\x05\0\0\0" "abc", 7), "short text"},
        {std::string("\x02\0", 2), "short length word"},
        {std::string("\x01\0\0\0\xB5", 5), "half a GBK character"},
    };
    // Each case fails before touching the target, so "kept" survives, whether the length is
    // negative, past the end, longer than the text, cut short, or ends in half a character.
    for (const Case& c : cases) {
        KFile in(c.bytes);
        std::string text = "kept";
        EXPECT_FALSE(KString::ReadString(&in, text)) << c.why;
        EXPECT_FALSE(in.ok()) << c.why;
        EXPECT_EQ(text, "kept") << c.why;
    }
}

// The whole declared length of 4 is consumed, but the text stops at the zero byte.
TEST(KString, ZeroByteEndsTheText) {
    KFile in(std::string("\x04\0\0\0ab\0c", 8));
    std::string text;
    EXPECT_TRUE(KString::ReadString(&in, text));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(in.Remaining(), 0u);
}

// The stored length 4 differs from the expected 3, so the reader returns 0 after reading only the
// four-byte length word and leaves the text as it was.
TEST(KString, TagReaderStopsAfterLengthOnMismatch) {
    KFile out;
    KString::WriteString(&out, "MARK");
    KFile in(out.Bytes());
    std::string text = "old";
    EXPECT_EQ(KString::ReadString(&in, 3, text), 0);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(in.GetPosition(), 4u);

    KFile again(out.Bytes());
    EXPECT_EQ(KString::ReadString(&again, 4, text), 1);
    EXPECT_EQ(text, "MARK");
}

// IsNumeric accepts empty text, a sign at the start and repeated points. It rejects an inner
// minus, an exponent, letters and leading spaces.
TEST(KString, NumberTests) {
    struct Case { const char* text; int numeric; };
    const Case cases[] = {{"", 1}, {"-1.5", 1}, {"+2", 1}, {"1.2.3", 1},
                          {"1-5", 0}, {"1e5", 0}, {"a", 0}, {" 1", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(KString::IsNumeric(c.text), c.numeric) << c.text;
    }
    EXPECT_EQ(KString::IsNumber('+'), 1);
    EXPECT_EQ(KString::IsNumber('.'), 1);
    EXPECT_EQ(KString::IsNumber('9'), 1);
    EXPECT_EQ(KString::IsNumber('e'), 0);
    EXPECT_EQ(KString::IsChar("a*b", '*'), 1);
    EXPECT_EQ(KString::IsChar("ab", '*'), 0);
}

// Trailing zeros go, then a bare point. ".50" has no digit before its point and is left as it is.
TEST_P(KNumberText, TrimNumberString) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {{"12.500", "12.5"}, {"3.000", "3"}, {"0.0", "0"}, {"100", "100"},
                          {".50", ".50"}, {"-0.000", "-0"}, {"", ""}, {"12.5", "12.5"}};
    for (const Case& c : cases) {
        std::string text = c.in;
        KString::TrimNumberString(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// The inch mark adds what follows it: 12"3/8 is 12 + 0.375, and 12"3 is 15. A division or ratio by
// zero gives the numerator, so 3/0 and 3:0 give 3.
TEST_P(KNumberText, GetStringValue) {
    struct Case { const char* text; double value; };
    const Case cases[] = {
        {"12\"3/8", 12.375}, {"50%", 0.5}, {"3/4", 0.75}, {"3/0", 3}, {"/4", 0}, {"3/", 0},
        {"2*3.5", 7}, {"3:4", 0.75}, {"3:0", 3}, {"12\"", 12}, {"12\"3/", 15}, {"12\"3", 15},
        {"abc", 0}, {"", 0}, {"-2.5", -2.5},
        // Words the C library would take for numbers are letters here.
        {"nan", 0}, {"inf", 0}, {"-inf", 0}, {"infinity%", 0}, {"2*nan", 0},
        {"+-1", 0}, {"+1.5", 1.5}, {" -.5", -0.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(KString::GetStringValue(c.text), c.value) << c.text;
    }
}

// The delta is added to a trailing number and written with its sign, so a+1 with -1 gives a-0.
// Without a trailing number, the signed delta is appended.
TEST_P(KNumberText, UpdateDataNumberic) {
    struct Case { const char* text; double delta; const char* result; };
    const Case cases[] = {
        {"a+3", 1.5, "a+4.5"}, {"a*2", -1, "a*2-1"}, {"a+3", 0, "a+3"}, {"a-3", 1, "a-2"},
        {"a+1", -1, "a-0"},   {"a+b", 2.25, "a+b+2.25"}, {"a/4", 0.25, "a/4+0.25"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        KString::UpdateDataNumberic(text, c.delta);
        EXPECT_EQ(text, c.result) << c.text << " " << c.delta;
    }
    // A number of 301 digits is written whole, not cut short.
    std::string text = "a+" + std::string(300, '9');
    KString::UpdateDataNumberic(text, 1);
    ASSERT_EQ(text.substr(0, 3), "a+1");
    EXPECT_DOUBLE_EQ(KString::GetStringValue(text.substr(2)), 1e300);
}

// The value is rounded to the given decimals and trailing zeros are trimmed, so 0.0005 at 3
// decimals gives 0.001. FormatFixed keeps its zeros, and 1e308 at 0 decimals is 309 characters
// long.
TEST_P(KNumberText, FormatNumberText) {
    struct Case { double value; int decimals; const char* text; };
    const Case cases[] = {
        {12.5, 3, "12.5"}, {-0.125, 3, "-0.125"}, {1234567.5, 6, "1234567.5"}, {2, 3, "2"},
        {0.0005, 3, "0.001"}, {1e20, 2, "100000000000000000000"}, {-3, 6, "-3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumberText(c.value, c.decimals), c.text) << c.value;
    }
    EXPECT_EQ(FormatFixed(-3, 6), "-3.000000");
    EXPECT_EQ(FormatFixed(1e308, 0).size(), 309u);
}

VZ_INSTANTIATE_LOCALES(KNumberText);

}  // namespace
