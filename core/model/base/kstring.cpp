/*
 * Reads and writes length-prefixed texts through KFile and turns number texts typed by users into
 * values. GetStringValue picks one form by the first separator it finds (inch mark, trailing
 * percent, slash, star, colon) and evaluates each side with LeadingValue, which parses with
 * from_chars so the locale plays no part. UpdateDataNumberic adds a delta to a trailing signed
 * number, or appends one, with the magnitude formatted by FormatNumberText.
 */
#include "core/model/base/kstring.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/file/kfile.h"
#include "core/model/values/knumbertext.h"
#include "platform/text/kcodepage.h"

namespace {

// The value of the leading decimal number of a part; 0 when none. Unlike
// atof it ignores the process locale, which a Qt program sets from the
// environment: a typed "1.5" is one and a half everywhere. Only digits and a
// point start a number, so words such as "nan" or "inf" count as letters.
double LeadingValue(const std::string& part) {
    const char* begin = part.c_str();
    const char* end = begin + part.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin))) {
        ++begin;
    }
    const char* number = begin;  // from_chars takes a '-' but not a '+'
    // A sign is stepped over so that the test below looks at the character after it; a '+' also
    // moves the parse start past it, while a '-' stays for from_chars, so "+2.5" parses from
    // "2.5".
    if (begin < end && (*begin == '+' || *begin == '-')) {
        ++begin;
        if (*number == '+') {
            number = begin;
        }
    }
    // "-x" or "abc" give 0, but ".5" still reaches the parse and gives 0.5.
    if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '.')) {
        return 0.0;
    }
    double value = 0.0;
    // from_chars stops at the first character that cannot continue the number, so "12abc" gives
    // 12; a lone "." or an out-of-range value fails and gives 0.
    if (std::from_chars(number, end, value).ec != std::errc()) {
        return 0.0;
    }
    return value;
}

std::string FormatSigned(double magnitude, bool positive) {
    return (positive ? "+" : "-") + FormatNumberText(magnitude, 2);
}

}  // namespace

bool KString::WriteString(KFile* file, const std::string& text) {
    return file->WriteText(text);
}

bool KString::ReadString(KFile* file, std::string& text) {
    return file->ReadText(text);
}

int KString::ReadString(KFile* file, int expected, std::string& text) {
    // The start is remembered because ReadText reads the length word itself, so after a matching
    // length the file is put back before it.
    const size_t start = file->GetPosition();
    int32_t length = 0;
    if (!file->ReadInt(length) || length != expected) {
        return 0;
    }
    file->Seek(start);
    return file->ReadText(text) ? 1 : 0;
}

// Sign and point count wherever they stand, not only at the front.
int KString::IsNumber(char c) {
    return (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) ? 1 : 0;
}

int KString::IsChar(const std::string& text, char c) {
    return text.find(c) != std::string::npos ? 1 : 0;
}

// A sign passes only at index 0 and points pass any number of times, so "1.2.3" gives 1; an empty
// text also gives 1.
int KString::IsNumeric(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if ((c >= '0' && c <= '9') || c == '.') {
            continue;
        }
        if (i == 0 && (c == '+' || c == '-')) {
            continue;
        }
        return 0;
    }
    return 1;
}

// "2.500" becomes "2.5" and "3.00" becomes "3"; "100" has no point and ".50" has it at index 0, so
// both stay as they are.
void KString::TrimNumberString(std::string& text) {
    size_t point = text.rfind('.');
    if (text.empty() || point == std::string::npos || point == 0) {
        return;
    }
    size_t end = text.size();
    while (end > 1 && text[end - 1] == '0') {
        --end;
    }
    text.resize(end);
    if (text.size() > 1 && text.back() == '.') {
        text.pop_back();
    }
}

double KString::GetLeadingValue(const std::string& text) {
    return LeadingValue(text);
}

// The first form found decides: an inch mark splits a whole part from a fraction ("2\"3/4": whole
// 2, numerator "3", denominator 4, so 2.75); otherwise a trailing '%' scales by 0.01, then '/'
// divides, '*' multiplies and ':' divides.
double KString::GetStringValue(const std::string& text) {
    if (text.empty()) {
        return 0.0;
    }
    size_t inch = text.find('"');
    if (inch != std::string::npos) {
        double whole = LeadingValue(text.substr(0, inch));
        size_t slash = text.find('/');
        if (slash == std::string::npos) {
            return whole + LeadingValue(text.substr(inch + 1));
        }
        // The slash is searched from the start of the whole text; one before the inch mark leaves
        // a numerator of 0, so "1/2\"" gives LeadingValue("1/2") = 1.
        double numerator = slash > inch ? LeadingValue(text.substr(inch + 1, slash - inch - 1)) : 0.0;
        double denominator = LeadingValue(text.substr(slash + 1));
        // A zero or unreadable denominator adds the numerator as it is: "5\"3/0" gives 8.
        if (denominator == 0.0) {
            return whole + numerator;
        }
        return whole + numerator / denominator;
    }
    if (text.back() == '%') {
        return LeadingValue(text.substr(0, text.size() - 1)) * 0.01;
    }
    size_t slash = text.find('/');
    if (slash != std::string::npos) {
        std::string before = text.substr(0, slash);
        std::string after = text.substr(slash + 1);
        // "/4" and "3/" give 0, while a zero divisor returns the dividend unchanged: "6/0" gives
        // 6.
        if (before.empty() || after.empty()) {
            return 0.0;
        }
        double divisor = LeadingValue(after);
        return divisor == 0.0 ? LeadingValue(before) : LeadingValue(before) / divisor;
    }
    size_t star = text.find('*');
    if (star != std::string::npos) {
        // A missing side reads as 0, so "3*" gives 0.
        return LeadingValue(text.substr(0, star)) * LeadingValue(text.substr(star + 1));
    }
    size_t colon = text.find(':');
    if (colon != std::string::npos) {
        double divisor = LeadingValue(text.substr(colon + 1));
        double before = LeadingValue(text.substr(0, colon));
        // As with '/', "3:0" gives 3.
        return divisor == 0.0 ? before : before / divisor;
    }
    return LeadingValue(text);
}

// The last '-' is considered only when the text has no '+'; "A+2" with delta 3 keeps "A" and
// writes the sum 5 with a '+'.
void KString::UpdateDataNumberic(std::string& text, double delta) {
    if (delta == 0.0) {
        return;
    }
    size_t sign = text.rfind('+');
    if (sign == std::string::npos) {
        sign = text.rfind('-');
    }
    if (sign != std::string::npos) {
        std::string tail = text.substr(sign);
        // A tail such as "+1-2" is not numeric, so the delta is appended after it instead.
        if (IsNumeric(tail)) {
            double sum = LeadingValue(tail) + delta;
            // The sign comes from sum > 0, so a sum of exactly 0 is written with '-'.
            text = text.substr(0, sign) + FormatSigned(std::fabs(sum), sum > 0);
            return;
        }
    }
    text += FormatSigned(std::fabs(delta), delta > 0);
}
