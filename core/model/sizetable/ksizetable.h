#pragma once

#include <string>

#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/kscratchvariant.h"
#include "core/model/values/kunittable.h"

class KFile;
class KLenUnit;

// The size table of body measurements with its one group and the unit table
// whose current units every displayed length and angle uses. Saved as one
// length-prefixed block inside pattern and part files, or alone in a ".siz"
// file.
class KSizeTable {
public:
    static constexpr const char* kBeginTag = "BEGINSIZETABLEEX";
    // Blocks written before the inch-fraction mode existed.
    static constexpr const char* kOldBeginTag = "BEGINSIZETABLE";
    static constexpr const char* kEndTag = "ENDSIZETABLE";

    KSizeTable();
    KSizeTable(const KSizeTable&) = delete;
    KSizeTable& operator=(const KSizeTable&) = delete;
    virtual ~KSizeTable();

    // Reads a block. False when the block is malformed or truncated; the grid
    // is then empty.
    virtual bool Load(KFile* file);
    virtual bool Save(KFile* file) const;

    // Clears name, memo and the grid; the units stay.
    void DeleteContent();
    // Exchanges every field with the other table: names, memos, the grid
    // with its current row and column, the inch-fraction mode and the units.
    void Swap(KSizeTable& other);

    void SetTableName(const std::string& name) { m_name = name; }
    const std::string& GetTableName() const { return m_name; }
    void SetTableMemo(const std::string& memo) { m_memo = memo; }
    const std::string& GetTableMemo() const { return m_memo; }
    KScratchVariant& GetVariant() { return m_variant; }

    KSizeGroup& GetSizeGroup() { return m_group; }
    const KSizeGroup& GetSizeGroup() const { return m_group; }
    KSizeGroup* GetCurrGroup() { return &m_group; }

    KUnitTable* GetUnitTable() { return &m_units; }
    const KUnitTable* GetUnitTable() const { return &m_units; }
    // The table keeps its own units.
    void SetUnitTable(KUnitTable*) {}

    int IsEmpty() const;
    int UnitChanged(const KLenUnit* oldUnit, const KLenUnit* newUnit);

    // The grid as a workbook's first sheet: measurement names from A2 down,
    // size names from B1 right, values in between. 0 on success, else the
    // workbook's code (-2 template, -999 failure); a failed load leaves the
    // grid as it was.
    virtual long SaveExcel(const std::string& templatePath, const std::string& targetPath);
    virtual long LoadExcel(const std::string& path);
    // A value in whole units and k/mode for mode 8, 16 or 32 (12"3/8), else
    // as a trimmed decimal.
    static std::string FormatInchFraction(double value, int mode);

private:
    bool LoadBlock(KFile* file);

    std::string m_name;
    std::string m_memo;
    KScratchVariant m_variant;
    KSizeGroup m_group;
    KUnitTable m_units;
};
