/*
 * Reads and writes the measuring grid as a fixed record holding the two show flags, the two sizes
 * and the two colours in member order. Load fills a scratch grid and copies it over this one only
 * when the file reports no error, so a failed read changes nothing.
 */
#include "marker/model/settings/kmeasuregrid.h"

#include "platform/file/kfile.h"

KMeasureGrid::~KMeasureGrid() = default;

void KMeasureGrid::GetMeasureGridSize(double& x, double& y) const {
    x = m_sizeX;
    y = m_sizeY;
}

void KMeasureGrid::SetMeasureGridSize(double x, double y) {
    m_sizeX = x;
    m_sizeY = y;
}

bool KMeasureGrid::Save(KFile* file) const {
    file->WriteInt(m_showGrid);
    file->WriteInt(m_showMouseGrid);
    file->WriteDouble(m_sizeX);
    file->WriteDouble(m_sizeY);
    file->WriteInt(m_gridColor);
    file->WriteInt(m_mouseGridColor);
    return file->ok();
}

bool KMeasureGrid::Load(KFile* file) {
    KMeasureGrid read;
    file->ReadInt(read.m_showGrid);
    file->ReadInt(read.m_showMouseGrid);
    file->ReadDouble(read.m_sizeX);
    file->ReadDouble(read.m_sizeY);
    file->ReadInt(read.m_gridColor);
    file->ReadInt(read.m_mouseGridColor);
    if (!file->ok()) return false;
    *this = read;
    return true;
}
