/*
 * One size column: every constructor, copy and rename passes the name through TrimSizeName; a copy
 * also copies the scratch cell.
 */
#include "core/model/sizetable/ksizecol.h"

#include "core/model/sizetable/ktrimname.h"

KSizeCol::KSizeCol(const std::string& name) : m_name(TrimSizeName(name)) {}

KSizeCol::KSizeCol(const KSizeCol& other)
    : m_name(TrimSizeName(other.m_name)), m_variant(other.m_variant) {}

KSizeCol::~KSizeCol() = default;

void KSizeCol::SetColName(const std::string& name) {
    m_name = TrimSizeName(name);
}
