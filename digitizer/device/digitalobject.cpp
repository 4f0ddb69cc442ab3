/*
 * Decodes the fixed-column text records of one digitizer model into a cursor key and a position in
 * millimetres, and writes and reads the model's profile record. SetFormat locates the 'A', 'X' and
 * 'Y' spans in the template. DeCode cuts those spans from a record, reads the numbers and divides
 * them by the step, then maps the code characters to a key through the parallel key and code
 * tables. LoadFile fills a copy and commits it only when the whole record was read, so a short
 * file leaves the profile untouched.
 */
#include "digitizer/device/digitalobject.h"

#include <algorithm>
#include <charconv>

#include "platform/file/kfile.h"

namespace {

constexpr char kKeyNames[] = "0123456789ABCDEF";
constexpr double kInchPerMillimetre = 0.03937007874015748;
// Old records carry one code character, one 'A' column and, only at exactly
// 2.0, the upper-left flag.
constexpr double kVersionOldRecord = 2.0;

// Both ends are the outermost occurrences, so anything between them falls inside the span; an
// absent letter gives -1 for both.
void FindLetter(const std::string& text, char letter, int32_t& first, int32_t& last) {
    const size_t a = text.find(letter);
    const size_t b = text.rfind(letter);
    first = a == std::string::npos ? -1 : static_cast<int32_t>(a);
    last = b == std::string::npos ? -1 : static_cast<int32_t>(b);
}

// A decimal number as the records write it: leading blanks and a sign, then
// digits with an optional point and exponent; reading stops where the number
// cannot go on, and no digits read as 0. Never the process locale.
double ReadNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const auto isDigit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Only a digit, or a point before a digit, starts a number: no "inf",
    // "nan" or second sign.
    if (!isDigit(i) && !(i < text.size() && text[i] == '.' && isDigit(i + 1))) return 0;
    double value = 0;
    // from_chars takes no sign and ignores the locale, hence the sign handling above; it stops at
    // the first character that cannot continue, so "  -12.5mm" reads -12.5, and a value too large
    // for a double fails and reads as 0.
    const std::from_chars_result result =
        std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc()) return 0;
    return negative ? -value : value;
}

}  // namespace

DigitalObject::DigitalObject() {
    m_setting = CPortSetting{};
    InitData();
}

DigitalObject::~DigitalObject() = default;

// Key i is character i of kKeyNames and its code is that character and a blank, so by default a
// one-character device code maps to the key of the same character.
void DigitalObject::InitData() {
    m_name = "未知设备";
    m_keyCount = kMaxKeys;
    for (int i = 0; i < kMaxKeys; ++i) {
        m_keys[i] = kKeyNames[i];
        m_codes[i] = {kKeyNames[i], ' '};
    }
    m_aFirst = m_aLast = m_xFirst = m_xLast = m_yFirst = m_yLast = -1;
    m_length = 1000;
    m_width = 1200;
    m_inch = 0;
    m_step = 10;
    m_upLeft = 1;
}

void DigitalObject::FindColumns() {
    FindLetter(m_format, 'A', m_aFirst, m_aLast);
    FindLetter(m_format, 'X', m_xFirst, m_xLast);
    FindLetter(m_format, 'Y', m_yFirst, m_yLast);
}

void DigitalObject::SetFormat(const std::string& format) {
    m_format = format;
    FindColumns();
}

// Recomputes the spans from the stored template first, so this call also refreshes the columns
// DeCode uses.
int DigitalObject::IsValidateFormat() {
    FindColumns();
    for (int32_t position : {m_aFirst, m_aLast, m_xFirst, m_xLast, m_yFirst, m_yLast}) {
        if (position == -1) return 0;
    }
    return 1;
}

int DigitalObject::SearchedKeys() const {
    return std::clamp<int32_t>(m_keyCount, 0, kMaxKeys);
}

// The first matching entry among the searched ones wins; keys past the key count are never found,
// so SetChar ignores them and GetChar leaves code as it was.
int DigitalObject::FindKey(char key) const {
    for (int i = 0; i < SearchedKeys(); ++i) {
        if (m_keys[i] == key) return i;
    }
    return -1;
}

void DigitalObject::SetChar(char key, const std::string& code) {
    if (code.empty()) return;
    SetChar(key, std::array<char, 2>{code[0], code.size() == 1 ? ' ' : code[1]});
}

void DigitalObject::SetChar(char key, const std::array<char, 2>& code) {
    const int i = FindKey(key);
    if (i >= 0) m_codes[i] = code;
}

void DigitalObject::GetChar(char key, char code[2]) const {
    const int i = FindKey(key);
    if (i < 0) return;
    code[0] = m_codes[i][0];
    code[1] = m_codes[i][1];
}

char DigitalObject::MapKey(const char code[2]) const {
    for (int i = 0; i < SearchedKeys(); ++i) {
        if (m_codes[i][0] == code[0] && m_codes[i][1] == code[1]) return m_keys[i];
    }
    return 0;
}

// With m_inch 1 the step counts per inch: a step of 1000 gives about 39.37 per millimetre, held as
// a float.
float DigitalObject::GetStepValue() const {
    return m_inch == 1 ? static_cast<float>(m_step * kInchPerMillimetre)
                       : static_cast<float>(m_step);
}

int DigitalObject::DeCode(const std::string& record, char& key, double& x, double& y) const {
    key = 0;
    x = 0;
    y = 0;
    size_t n = record.size();
    while (n > 0 && record[n - 1] == '\r') --n;
    // The stored spans decide the columns, not a fresh search of the template; each is checked
    // against this record, so a reversed span or one past its end refuses the record rather than
    // reading out of range.
    if (n != m_format.size()) return 0;
    const int32_t columns[3][2] = {{m_aFirst, m_aLast}, {m_xFirst, m_xLast}, {m_yFirst, m_yLast}};
    for (const auto& column : columns) {
        if (column[0] < 0 || column[0] > column[1] || static_cast<size_t>(column[1]) >= n) return 0;
    }
    const float step = GetStepValue();
    if (!(step > 0)) return 0;
    const std::string_view text(record.data(), n);
    auto cut = [&](int32_t first, int32_t last) { return text.substr(first, last - first + 1); };
    // With template "AXXXXX,YYYYY" and the default step 10, record "3 1234, 5678" gives x 123.4
    // and y 567.8; the code is '3' and a blank, which the default table maps to key '3'.
    x = ReadNumber(cut(m_xFirst, m_xLast)) / step;
    y = ReadNumber(cut(m_yFirst, m_yLast)) / step;
    const char code[2] = {text[m_aFirst], m_aFirst == m_aLast ? ' ' : text[m_aFirst + 1]};
    key = MapKey(code);
    // With m_upLeft 0 y is measured from the other end of the board: 567.8 on the default length
    // 1000 becomes 432.2.
    if (m_upLeft == 0) y = m_length - y;
    return 1;
}

// Always writes the kVersion layout, in the order LoadFile reads for it; the up-left flag sits
// after the columns here, but at the very end of a 2.0 record.
int DigitalObject::SaveFile(KFile* file) const {
    file->WriteText(m_name);
    file->WriteText(m_format);
    for (const std::string& text : m_initData) file->WriteText(text);
    file->WriteInt(m_keyCount);
    file->WriteBytes(m_keys.data(), m_keys.size());
    for (const auto& code : m_codes) file->WriteBytes(code.data(), code.size());
    for (int32_t position : {m_aFirst, m_aLast, m_xFirst, m_xLast, m_yFirst, m_yLast}) {
        file->WriteInt(position);
    }
    file->WriteInt(m_upLeft);
    file->WriteInt(m_length);
    file->WriteInt(m_width);
    file->WriteInt(m_inch);
    file->WriteInt(m_step);
    file->WriteInt(m_setting.port);
    file->WriteInt(m_setting.baud);
    file->WriteBytes(&m_setting.parity, 1);
    file->WriteInt(m_setting.dataBits);
    file->WriteInt(m_setting.stopBits);
    return file->ok() ? 1 : 0;
}

int DigitalObject::LoadFile(KFile* file, double version) {
    if (version > kVersionOldRecord && version != kVersion) return 1;  // a layout we do not know
    // Starting the copy from this profile keeps any field an older layout lacks, such as the
    // up-left flag before 2.0.
    DigitalObject read(*this);
    file->ReadText(read.m_name);
    file->ReadText(read.m_format);
    for (std::string& text : read.m_initData) file->ReadText(text);
    file->ReadInt(read.m_keyCount);
    if (version == kVersion) {
        file->ReadBytes(read.m_keys.data(), read.m_keys.size());
        for (auto& code : read.m_codes) file->ReadBytes(code.data(), code.size());
        file->ReadInt(read.m_aFirst);
        file->ReadInt(read.m_aLast);
        file->ReadInt(read.m_xFirst);
        file->ReadInt(read.m_xLast);
        file->ReadInt(read.m_yFirst);
        file->ReadInt(read.m_yLast);
        file->ReadInt(read.m_upLeft);
        file->ReadInt(read.m_length);
        file->ReadInt(read.m_width);
        file->ReadInt(read.m_inch);
        file->ReadInt(read.m_step);
        file->ReadInt(read.m_setting.port);
        file->ReadInt(read.m_setting.baud);
    } else {
        // Old records hold sixteen key and code character pairs whatever the key count, and one
        // 'A' column, so each code's second character becomes a blank and the A span is a single
        // column.
        for (int i = 0; i < kMaxKeys; ++i) {
            file->ReadBytes(&read.m_keys[i], 1);
            file->ReadBytes(&read.m_codes[i][0], 1);
            read.m_codes[i][1] = ' ';
        }
        file->ReadInt(read.m_aFirst);
        read.m_aLast = read.m_aFirst;
        file->ReadInt(read.m_xFirst);
        file->ReadInt(read.m_xLast);
        file->ReadInt(read.m_yFirst);
        file->ReadInt(read.m_yLast);
        file->ReadInt(read.m_length);
        file->ReadInt(read.m_width);
        file->ReadInt(read.m_inch);
        file->ReadInt(read.m_step);
        file->ReadInt(read.m_setting.port);
        file->ReadInt(read.m_setting.baud);
    }
    file->ReadBytes(&read.m_setting.parity, 1);
    file->ReadInt(read.m_setting.dataBits);
    file->ReadInt(read.m_setting.stopBits);
    if (version == kVersionOldRecord) file->ReadInt(read.m_upLeft);
    if (!file->ok()) return 0;
    *this = read;
    return 1;
}
