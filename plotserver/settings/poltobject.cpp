/*
 * Reads and writes one plotter profile as a fixed sequence of fields in the profiles file. Load is
 * given the file's version and skips the fields that older versions lack, filling them from other
 * fields or leaving their current values. Save always writes the full current layout, so a profile
 * loaded from an old file gets saved in the new form. The field order must match between the two
 * methods.
 */
#include "plotserver/settings/poltobject.h"

#include "platform/file/kfile.h"

bool PoltObject::Load(KFile& file, double version) {
    file.ReadText(DeviceName);
    // Version 1.0 records carry no separate shown name, so the shown name becomes the device name.
    if (version == kVersionWithoutTypeName) {
        TypeName = DeviceName;
    } else {
        file.ReadText(TypeName);
    }
    file.ReadInt(OutputKind);
    file.ReadInt(SingleFile);
    file.ReadInt(PageFiles);
    // The file keeps the absolute-plot word before the pen-down word.
    file.ReadText(CmdInit);
    file.ReadText(CmdPenUp);
    file.ReadText(CmdPlotAbs);
    file.ReadText(CmdPenDown);
    file.ReadText(CmdPlotRel);
    file.ReadText(CmdPageA);
    file.ReadText(CmdPageB);
    file.ReadText(CmdPenA);
    file.ReadText(CmdPenB);
    file.ReadText(CmdPenC);
    file.ReadInt(PageLength);
    file.ReadInt(PageWidth);
    file.ReadDouble(ResolutionX);
    // Versions 1.0 and 2.0 store a single resolution, which is used for both axes; for example,
    // 0.025 read as X also becomes Y.
    if (version == kVersionWithoutTypeName || version == kVersionWithoutResolutionY) {
        ResolutionY = ResolutionX;
    } else {
        file.ReadDouble(ResolutionY);
    }
    // Only versions after 3.0 store the smallest text size. For older files the field keeps its
    // current value, which is 4.0 for a freshly constructed profile.
    if (version != kVersionWithoutTypeName && version != kVersionWithoutResolutionY &&
        version != kVersionWithoutFontSizeMin) {
        file.ReadDouble(FontSizeMin);
    }
    file.ReadInt(m_port.Port);
    file.ReadInt(m_port.BaudRate);
    // Parity is stored as one raw byte, such as 'N'.
    file.ReadBytes(&m_port.Parity, 1);
    file.ReadInt(m_port.DataBits);
    file.ReadInt(m_port.StopBits);
    file.ReadInt(m_port.Handshake);
    // The individual reads go unchecked, so this single check at the end stands for the whole
    // record.
    return file.ok();
}

// This writes the version 4.0 layout, in the same order Load reads it for that version, with the
// absolute-plot word again ahead of pen-down.
bool PoltObject::Save(KFile& file) const {
    file.WriteText(DeviceName);
    file.WriteText(TypeName);
    file.WriteInt(OutputKind);
    file.WriteInt(SingleFile);
    file.WriteInt(PageFiles);
    file.WriteText(CmdInit);
    file.WriteText(CmdPenUp);
    file.WriteText(CmdPlotAbs);
    file.WriteText(CmdPenDown);
    file.WriteText(CmdPlotRel);
    file.WriteText(CmdPageA);
    file.WriteText(CmdPageB);
    file.WriteText(CmdPenA);
    file.WriteText(CmdPenB);
    file.WriteText(CmdPenC);
    file.WriteInt(PageLength);
    file.WriteInt(PageWidth);
    file.WriteDouble(ResolutionX);
    file.WriteDouble(ResolutionY);
    file.WriteDouble(FontSizeMin);
    file.WriteInt(m_port.Port);
    file.WriteInt(m_port.BaudRate);
    file.WriteBytes(&m_port.Parity, 1);
    file.WriteInt(m_port.DataBits);
    file.WriteInt(m_port.StopBits);
    file.WriteInt(m_port.Handshake);
    return file.ok();
}
