/*
 * Writes and reads a piece's info record in a fixed field order. Load fills a temporary and copies
 * it into this object only when the file reports no error, so a short record leaves the object
 * unchanged.
 */
#include "pattern/model/kpatterninfo.h"

#include "platform/file/kfile.h"

bool KPatternInfo::Save(KFile* file) const {
    file->WriteInt(m_cleanType);
    file->WriteInt(m_singleDirect);
    file->WriteText(m_name);
    file->WriteText(m_memo);
    file->WriteInt(m_count);
    file->WriteDouble(m_shrinkRatio);
    return file->ok();
}

bool KPatternInfo::Load(KFile* file) {
    KPatternInfo read;
    file->ReadInt(read.m_cleanType);
    file->ReadInt(read.m_singleDirect);
    file->ReadText(read.m_name);
    file->ReadText(read.m_memo);
    file->ReadInt(read.m_count);
    file->ReadDouble(read.m_shrinkRatio);
    if (!file->ok()) {
        return false;
    }
    *this = read;
    return true;
}
