/*
 * Copy, save and load for one double; Save returns the file's state after the write, and Load
 * returns the result of the read.
 */
#include "core/model/values/kdoubledata.h"

#include "platform/file/kfile.h"

KDataObject& KDoubleData::Copy(const KDataObject& other) {
    return CopySame(*this, other);
}

bool KDoubleData::Save(KFile* file) const {
    file->WriteDouble(m_value);
    return file->ok();
}

bool KDoubleData::Load(KFile* file) {
    return file->ReadDouble(m_value);
}
