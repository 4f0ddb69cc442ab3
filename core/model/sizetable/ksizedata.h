#pragma once

#include <string>

#include "core/model/sizetable/kscratchvariant.h"

class KSizeRow;
class KSizeCol;

// One cell of the size table: the measurement of one row in one size, as
// typed. Row and column belong to the same group and are not owned.
class KSizeData {
public:
    KSizeData() = default;
    KSizeData(KSizeRow* row, KSizeCol* col, const std::string& text);
    KSizeData(const KSizeData& other) = default;
    KSizeData& operator=(const KSizeData& other) = default;
    virtual ~KSizeData();

    void SetRow(KSizeRow* row) { m_row = row; }
    KSizeRow* GetRow() const { return m_row; }
    void SetCol(KSizeCol* col) { m_col = col; }
    KSizeCol* GetCol() const { return m_col; }
    void SetData(const std::string& text) { m_text = text; }
    const std::string& GetData() const { return m_text; }
    // The number the text stands for (inch fractions and percentages too).
    double GetDataValue() const;
    KScratchVariant& GetVariant() { return m_variant; }

private:
    KSizeRow* m_row = nullptr;
    KSizeCol* m_col = nullptr;
    std::string m_text;
    KScratchVariant m_variant;
};
