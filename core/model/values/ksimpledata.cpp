/*
 * A named value is saved as its string followed by its double and loaded back in the same order.
 */
#include "core/model/values/ksimpledata.h"

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"

KSimpleData::KSimpleData(const std::string& name, double value) : m_name(name), m_value(value) {}

KDataObject& KSimpleData::Copy(const KDataObject& other) {
    return CopySame(*this, other);
}

bool KSimpleData::Save(KFile* file) const {
    KString::WriteString(file, m_name);
    file->WriteDouble(m_value);
    return file->ok();
}

bool KSimpleData::Load(KFile* file) {
    std::string name;
    double value = 0.0;
    // Both fields are read into locals first, so a failed read leaves the name and the value
    // unchanged.
    if (!KString::ReadString(file, name) || !file->ReadDouble(value)) {
        return false;
    }
    m_name = name;
    m_value = value;
    return true;
}
