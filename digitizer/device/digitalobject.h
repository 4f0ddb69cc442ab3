#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "digitizer/device/cportsetting.h"

class KFile;

// One digitizer model: the template of its records, the code of each of its
// sixteen cursor keys, the board and its resolution, and the serial line.
//
// The template is as long as a record without its trailing carriage returns;
// the key code stands from its first to its last 'A' (one or two columns),
// x from the first to the last 'X', y likewise with 'Y'. Positions and
// lengths count raw bytes.
class DigitalObject {
public:
    static constexpr int kMaxKeys = 16;
    static constexpr double kVersion = 3.0;

    DigitalObject();
    virtual ~DigitalObject();
    DigitalObject(const DigitalObject&) = default;
    DigitalObject& operator=(const DigitalObject&) = default;

    // Everything but the template, the initialisation strings and the port
    // setting back to the defaults.
    void InitData();

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    std::string GetFormat() const { return m_format; }
    // Stores the template and finds the columns of 'A', 'X' and 'Y'.
    void SetFormat(const std::string& format);
    // 1 when the template holds all three letters.
    int IsValidateFormat();

    int GetCharCount() const { return m_keyCount; }
    void SetCharCount(int count) { m_keyCount = count; }
    // A one-character code gets a blank as its second character; an empty
    // code changes nothing.
    void SetChar(char key, const std::string& code);
    // Both characters as given.
    void SetChar(char key, const std::array<char, 2>& code);
    void GetChar(char key, char code[2]) const;
    // The key with that code, or 0.
    char MapKey(const char code[2]) const;

    void SetInch(int inch) { m_inch = inch; }
    int GetInch() const { return m_inch; }
    void SetStep(int step) { m_step = step; }
    int GetStep() const { return m_step; }
    void SetLength(int length) { m_length = length; }
    int GetLength() const { return m_length; }
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }
    void SetUpLeft(int upLeft) { m_upLeft = upLeft; }
    int GetUpLeft() const { return m_upLeft; }
    // Device counts per millimetre, as the stored profiles were tuned: single
    // precision.
    float GetStepValue() const;

    CPortSetting& GetSetting() { return m_setting; }
    const CPortSetting& GetSetting() const { return m_setting; }
    std::string GetAtInitData(int i) const { return m_initData[i]; }
    void SetAtInitData(int i, const std::string& text) { m_initData[i] = text; }

    void GetAIndex(int& first, int& last) const { first = m_aFirst, last = m_aLast; }
    void GetXIndex(int& first, int& last) const { first = m_xFirst, last = m_xLast; }
    void GetYIndex(int& first, int& last) const { first = m_yFirst, last = m_yLast; }

    // Turns a record into its key (0 when no key has its code) and a position
    // in millimetres from the board's origin; 0 when the record does not fit
    // the template.
    int DeCode(const std::string& record, char& key, double& x, double& y) const;

    // One profile record of the profile file.
    int SaveFile(KFile* file) const;
    int LoadFile(KFile* file, double version);

    friend bool operator==(const DigitalObject&, const DigitalObject&) = default;

private:
    // Key table entries searched: the key count, never beyond the table.
    int SearchedKeys() const;
    int FindKey(char key) const;
    void FindColumns();

    std::string m_name;
    std::string m_format;
    std::array<std::string, 5> m_initData;
    int32_t m_keyCount = kMaxKeys;
    std::array<char, kMaxKeys> m_keys{};
    std::array<std::array<char, 2>, kMaxKeys> m_codes{};
    int32_t m_aFirst = -1, m_aLast = -1;
    int32_t m_xFirst = -1, m_xLast = -1;
    int32_t m_yFirst = -1, m_yLast = -1;
    int32_t m_length = 1000;
    int32_t m_width = 1200;
    int32_t m_inch = 0;
    int32_t m_step = 10;
    CPortSetting m_setting;
    int32_t m_upLeft = 1;
};
