/*
 * Copy for one text value, which is written and read through KString's string routines; Save
 * reports the file status after the write.
 */
#include "core/model/values/kstringdata.h"

#include "platform/file/kfile.h"
#include "core/model/base/kstring.h"

KDataObject& KStringData::Copy(const KDataObject& other) {
    return CopySame(*this, other);
}

bool KStringData::Save(KFile* file) const {
    KString::WriteString(file, m_value);
    return file->ok();
}

bool KStringData::Load(KFile* file) {
    return KString::ReadString(file, m_value);
}
