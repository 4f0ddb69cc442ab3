/*
 * A cell stores its text as typed, and each GetDataValue call parses that text again.
 */
#include "core/model/sizetable/ksizedata.h"

#include "core/model/base/kstring.h"

KSizeData::KSizeData(KSizeRow* row, KSizeCol* col, const std::string& text)
    : m_row(row), m_col(col), m_text(text) {}

KSizeData::~KSizeData() = default;

double KSizeData::GetDataValue() const {
    return KString::GetStringValue(m_text);
}
