/*
 * Gives the marker library's settings their default folders and carries them through the settings
 * record. Save always writes version 3.0, all 22 output switches taken through GetAt, and then the
 * three message tips. Load reads any version into a copy of the current settings, with the fabric
 * and the bed info loading their own parts in the middle. It replaces the settings only when every
 * step succeeds.
 */
#include "marker/model/settings/kmsystemvariable.h"

#include "platform/file/kfile.h"
#include "platform/system/kprogramfolder.h"

namespace {

constexpr double kSystemVariableVersion = 3.0;
// Switches 0 to 20 lie in the record; 21 follows them from version 3.
constexpr int kStoredSwitches = KPutOutControl::kCount - 1;
// At version 3 the record ends with switch 21 and three tips, or with the
// tips alone in the form that keeps switch 21 out of the file.
constexpr size_t kTipsBytes = 3 * sizeof(int32_t);
constexpr size_t kSwitchAndTipsBytes = 4 * sizeof(int32_t);

std::string Folder(const char* word) { return (KProgramFolder::Get() / word).string(); }

}  // namespace

KMSystemVariable::KMSystemVariable()
    : m_kpdPath(Folder("Patterns")),
      m_markPath(Folder("Mark")),
      m_outPath(Folder("Out")),
      m_pltPath(Folder("Plt")) {}

bool KMSystemVariable::Save(KFile* file) const {
    file->WriteDouble(kSystemVariableVersion);
    file->WriteInt(m_sing);
    file->WriteInt(m_groundColor);
    file->WriteText(m_kpdPath);
    file->WriteText(m_markPath);
    file->WriteText(m_outPath);
    file->WriteText(m_pltPath);
    file->WriteInt(m_stripGridColor);
    file->WriteDouble(m_spaceSize);
    file->WriteInt(m_autoSaveTime);
    m_material.SaveBase(file);
    m_bedInfo.Save(file);
    for (int i = 0; i < KPutOutControl::kCount; ++i) file->WriteInt(m_switches.GetAt(i));
    file->WriteInt(m_overlapTip);
    file->WriteInt(m_rbOverlapTip);
    file->WriteInt(m_rotateTip);
    return file->ok();
}

bool KMSystemVariable::Load(KFile* file) {
    // Starting from a copy means that whatever an older record lacks keeps its current value, such
    // as switch 21, or the tips before version 2.
    KMSystemVariable read(*this);
    double version = 1.0;
    file->ReadDouble(version);
    file->ReadInt(read.m_sing);
    file->ReadInt(read.m_groundColor);
    file->ReadText(read.m_kpdPath);
    file->ReadText(read.m_markPath);
    file->ReadText(read.m_outPath);
    file->ReadText(read.m_pltPath);
    file->ReadInt(read.m_stripGridColor);
    file->ReadDouble(read.m_spaceSize);
    file->ReadInt(read.m_autoSaveTime);
    if (!file->ok() || !read.m_material.LoadBase(file) || !read.m_bedInfo.Load(file)) return false;
    for (int i = 0; i < kStoredSwitches; ++i) file->ReadInt(read.m_switches.m_switches[i]);
    if (!file->ok()) return false;
    if (version >= 3.0) {
        // With 16 or more bytes left, switch 21 comes before the tips; with 12 to 15 bytes only
        // the tips are read, and switch 21 stays as it was; with fewer than 12 the tips cannot fit
        // and the load fails.
        if (file->Remaining() >= kSwitchAndTipsBytes) {
            file->ReadInt(read.m_switches.m_switches[KPutOutControl::kBackBed]);
        } else if (file->Remaining() < kTipsBytes) {
            file->SetFailed();
            return false;
        }
        file->ReadInt(read.m_overlapTip);
        file->ReadInt(read.m_rbOverlapTip);
        file->ReadInt(read.m_rotateTip);
    } else if (version >= 2.0) {
        file->ReadInt(read.m_overlapTip);
    }
    if (!file->ok()) return false;
    *this = read;
    return true;
}
