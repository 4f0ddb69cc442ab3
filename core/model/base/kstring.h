#pragma once

#include <string>

class KFile;

// Static helpers for the string format of every file (32-bit byte length, then
// the GBK bytes, no terminator) and for number texts typed by users.
class KString {
public:
    // Writes the text as GBK. A text that GBK cannot hold fails the file
    // rather than writing something else; returns false then.
    static bool WriteString(KFile* file, const std::string& text);
    // Reads a text; a negative length, one longer than what is left or bytes
    // that are not GBK fail the file and leave text unchanged. A zero byte
    // inside ends the text.
    static bool ReadString(KFile* file, std::string& text);
    // Reads a tag: 0 when the stored length differs from expected, the file then
    // just past the length word and text unchanged; 1 when read.
    static int ReadString(KFile* file, int expected, std::string& text);

    static int IsNumber(char c);
    static int IsChar(const std::string& text, char c);
    static int IsNumeric(const std::string& text);
    static void TrimNumberString(std::string& text);
    static double GetStringValue(const std::string& text);
    // The decimal number that begins the text (leading blanks skipped); 0
    // when none does.
    static double GetLeadingValue(const std::string& text);
    static void UpdateDataNumberic(std::string& text, double delta);
};
