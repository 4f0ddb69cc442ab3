/*
 * Writes and reads a piece's info as six fields in a fixed order through KFile. Load reads into a
 * temporary and assigns it only when the file reports no error, so a failed read leaves the object
 * unchanged.
 */
#include "digitizer/piece/kdpatterninfo.h"

#include "platform/file/kfile.h"

bool KDPatternInfo::Save(KFile* file) const {
    file->WriteInt(m_cleanType);
    file->WriteInt(m_singleDirect);
    file->WriteText(m_patName);
    file->WriteText(m_groupName);
    file->WriteInt(m_patCount);
    file->WriteDouble(m_shrinkRatio);
    return file->ok();
}

bool KDPatternInfo::Load(KFile* file, double) {
    KDPatternInfo read;
    file->ReadInt(read.m_cleanType);
    file->ReadInt(read.m_singleDirect);
    file->ReadText(read.m_patName);
    file->ReadText(read.m_groupName);
    file->ReadInt(read.m_patCount);
    file->ReadDouble(read.m_shrinkRatio);
    if (!file->ok()) return false;
    *this = read;
    return true;
}
