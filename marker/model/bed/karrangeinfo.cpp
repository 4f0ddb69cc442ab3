/*
 * Writes and reads the bed's result summary as four i32 counts followed by five f64 measures, in
 * the order the fields are declared.
 */
#include "marker/model/bed/karrangeinfo.h"

#include "platform/file/kfile.h"

KArrangeInfo::~KArrangeInfo() = default;

bool KArrangeInfo::Save(KFile* file) const {
    file->WriteInt(m_piece);
    file->WriteInt(m_pieceed);
    file->WriteInt(m_suit);
    file->WriteInt(m_suited);
    file->WriteDouble(m_lenA);
    file->WriteDouble(m_widthA);
    file->WriteDouble(m_lenS);
    file->WriteDouble(m_areaA);
    file->WriteDouble(m_ratioA);
    return file->ok();
}

bool KArrangeInfo::Load(KFile* file) {
    // Fields are read into a temporary and copied in only if the stream is still good, so a short
    // record leaves this object as it was.
    KArrangeInfo read;
    file->ReadInt(read.m_piece);
    file->ReadInt(read.m_pieceed);
    file->ReadInt(read.m_suit);
    file->ReadInt(read.m_suited);
    file->ReadDouble(read.m_lenA);
    file->ReadDouble(read.m_widthA);
    file->ReadDouble(read.m_lenS);
    file->ReadDouble(read.m_areaA);
    file->ReadDouble(read.m_ratioA);
    if (!file->ok()) return false;
    *this = read;
    return true;
}
