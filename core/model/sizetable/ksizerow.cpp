/*
 * Keeps a measurement's name trimmed through construction, copying and renaming, and reads its
 * dispersion text as a number through the shared string parser.
 */
#include "core/model/sizetable/ksizerow.h"

#include "core/model/base/kstring.h"
#include "core/model/sizetable/ktrimname.h"

KSizeRow::KSizeRow(const std::string& name) : m_name(TrimSizeName(name)) {}

KSizeRow::KSizeRow(const KSizeRow& other)
    : m_name(TrimSizeName(other.m_name)), m_dispersion(other.m_dispersion), m_variant(other.m_variant) {}

KSizeRow::~KSizeRow() = default;

void KSizeRow::SetRowName(const std::string& name) {
    m_name = TrimSizeName(name);
}

double KSizeRow::GetDispersionValue() const {
    return KString::GetStringValue(m_dispersion);
}
