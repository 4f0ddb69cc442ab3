/*
 * Copy, save and load for one integer; Save returns the file's status after writing it.
 */
#include "core/model/values/kintdata.h"

#include "platform/file/kfile.h"

KDataObject& KIntData::Copy(const KDataObject& other) {
    return CopySame(*this, other);
}

bool KIntData::Save(KFile* file) const {
    file->WriteInt(m_value);
    return file->ok();
}

bool KIntData::Load(KFile* file) {
    return file->ReadInt(m_value);
}
