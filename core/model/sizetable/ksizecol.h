#pragma once

#include <string>

#include "core/model/sizetable/kscratchvariant.h"

// One size (a column of the size table); the name is kept trimmed.
class KSizeCol {
public:
    KSizeCol() = default;
    explicit KSizeCol(const std::string& name);
    KSizeCol(const KSizeCol& other);
    KSizeCol& operator=(const KSizeCol& other) = default;
    virtual ~KSizeCol();

    void SetColName(const std::string& name);
    const std::string& GetColName() const { return m_name; }
    KScratchVariant& GetVariant() { return m_variant; }

private:
    std::string m_name;
    KScratchVariant m_variant;
};
