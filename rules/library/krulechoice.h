#pragma once

#include <string>
#include <vector>

class KData;
class KPropertyGroup;

// The choice lists some rules show in the property sheet between the name
// and the values: a row of fixed entries whose picked position is the value
// of a mode, a length mode or a value type.
class KRuleChoice {
public:
    // Appends a choice row with the caption and the entries, showing the
    // entry at `shown` (an empty text outside the list).
    static void AddRow(KPropertyGroup* group, const std::string& caption,
                       const std::vector<std::string>& entries, int shown);
    // The position of the edited text among the entries; a text that is
    // none of them takes the row the caller says was picked.
    static int Picked(const std::string& text, const std::vector<std::string>& entries,
                      int choice);
    // Stores the list position of the edited text (or of the picked row)
    // into the mode; false, with the mode unchanged, when it is the present
    // one or lies outside the list.
    static bool Store(KData& mode, const std::string& text,
                      const std::vector<std::string>& entries, int choice);
    // A stored mode read as an integer. A file can hold any double there:
    // NaN reads as 0 and what lies beyond the int range as its nearest end.
    static int Whole(double value);
    // The value of the data read as an integer; -1 without the data.
    static int Whole(const KData* value);
};
