#pragma once

#include <memory>
#include <vector>

#include "core/draw/style/klineproperty.h"

class KFile;

// A list of line styles with a selected entry, built with the fifteen
// standard styles (line types 0 to 14 in order).
class KLinePropertyTable {
public:
    static constexpr int kStandardCount = 15;

    KLinePropertyTable();
    ~KLinePropertyTable();
    KLinePropertyTable(const KLinePropertyTable&) = delete;
    KLinePropertyTable& operator=(const KLinePropertyTable&) = delete;

    // Style i; the first style for an index out of range, null when empty.
    KLineProperty* GetAtLineProp(int i) const;
    KLineProperty* GetSelectProp() const { return GetAtLineProp(m_selected); }
    // Stored as given; GetSelectProp falls back to the first style.
    void SetSelectLineProp(int index) { m_selected = index; }
    int GetSelectLineIndex() const { return m_selected; }
    int GetLinePropCount() const { return static_cast<int>(m_styles.size()); }

    // The table block: i32 count, the line-style records, i32 selected index.
    bool Save(KFile* file) const;
    // Replaces the styles with the stored ones (the standard styles come first
    // in every block; a block of fewer than them keeps the rest), then reads the
    // selected index, so a save and load cycle keeps the count. A count the
    // file cannot hold, or a short block, leaves the table unchanged (false).
    bool Load(KFile* file, double version);

private:
    int m_selected = -1;
    std::vector<std::unique_ptr<KLineProperty>> m_styles;
};
