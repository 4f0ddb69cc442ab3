/*
 * Keeps a bed's name, pave type, length, ply count and two colours, and writes and reads them as
 * one fixed-order record. The controller's settings override the colours whenever those settings
 * exist.
 */
#include "marker/model/bed/kmbedinfo.h"

#include "marker/model/maker/kmaker.h"
#include "platform/file/kfile.h"

KMBedInfo::KMBedInfo() {
    if (const KMSystemVariable* settings = KMaker::GetMakerSystemVar()) {
        m_fillColor = settings->GetGroundColor();
        m_gridColor = settings->GetStripGridColor();
    }
}

KMBedInfo::~KMBedInfo() = default;

int32_t KMBedInfo::GetFillColor() const {
    const KMSystemVariable* settings = KMaker::GetMakerSystemVar();
    // The settings are read live on every call, so while they exist, a colour stored with a setter
    // or loaded from a file is not what callers get.
    return settings ? settings->GetGroundColor() : m_fillColor;
}

int32_t KMBedInfo::GetGridColor() const {
    const KMSystemVariable* settings = KMaker::GetMakerSystemVar();
    return settings ? settings->GetStripGridColor() : m_gridColor;
}

bool KMBedInfo::Save(KFile* file) const {
    file->WriteText(m_name);
    file->WriteInt(m_paveType);
    file->WriteDouble(m_length);
    file->WriteInt(m_layers);
    file->WriteInt(m_fillColor);
    file->WriteInt(m_gridColor);
    return file->ok();
}

bool KMBedInfo::Load(KFile* file) {
    // Reading into a temporary leaves this object unchanged on failure; the field order must match
    // Save.
    KMBedInfo read;
    file->ReadText(read.m_name);
    file->ReadInt(read.m_paveType);
    file->ReadDouble(read.m_length);
    file->ReadInt(read.m_layers);
    file->ReadInt(read.m_fillColor);
    file->ReadInt(read.m_gridColor);
    if (!file->ok()) return false;
    *this = read;
    return true;
}
