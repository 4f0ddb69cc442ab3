/*
 * Converts KSystemSetting to and from the design settings bytes, and loads and saves them as a
 * file. Write and Read walk the same order through ForEachHeadField, Folder and ForEachTailFlag,
 * so both directions follow any change to those visitors. Read goes through FieldReader, which
 * stops quietly at the end of the bytes and marks damage. The Save and Load functions add the
 * default path, folder creation and the atomic file replacement.
 */
#include "apps/draftor/app/draftordessetting.h"

#include <algorithm>
#include <climits>
#include <system_error>

#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "platform/file/kfile.h"

namespace {

// The 22 numbers at the head of the file, in record order.
template <class Setting, class Visit>
void ForEachHeadField(Setting& s, Visit visit) {
    visit(s.StartMusic);
    visit(s.ViewContextMenu);
    visit(s.AutoSaveTime);
    visit(s.BkColor);
    visit(s.ObjectColor);
    visit(s.SelectColor);
    visit(s.CleanOutlineColor);
    visit(s.CoarseOutlineColor);
    visit(s.GrainLineColor);
    visit(s.FillColor);
    visit(s.OperationColor);
    visit(s.MarkColor);
    for (auto& color : s.GradeColor) {
        visit(color);
    }
    for (auto& color : s.ExtraColor) {
        visit(color);
    }
}

// The flags at the tail, in the order the file stores them.
template <class Setting, class Visit>
void ForEachTailFlag(Setting& s, Visit visit) {
    visit(s.MultiSizeShow);
    visit(s.HorzZhiBan);
    visit(s.PasswordProtect);
    visit(s.FillByGroup);
    visit(s.TimelyMark);
    visit(s.AskRegradeOnSave);
    visit(s.ShowCleanSeam);
    visit(s.NewPatternOnTop);
}

// Indexes 0 to 3 give the four folders, and any other index gives PltPath.
template <class Setting>
auto* Folder(Setting& s, int index) {
    switch (index) {
    case 0: return &s.PatternPath;
    case 1: return &s.DigitizerPath;
    case 2: return &s.PartPath;
    default: return &s.PltPath;
    }
}

// Reads field by field. A field is read only when the file holds more
// bytes; at the end of the file reading stops and the rest keeps its value.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_file(std::string(bytes)) {}

    bool AtEnd() const { return m_file.Remaining() == 0; }
    bool Damaged() const { return !m_file.ok(); }

    template <class T>
    void Fixed(T& value) {
        // Once the file is damaged every later field is skipped too, which leaves Read free to
        // restore the whole record afterwards.
        if (AtEnd() || Damaged()) {
            return;
        }
        m_file.ReadBytes(&value, sizeof value);
    }
    void Text(std::string& text) {
        if (AtEnd() || Damaged()) {
            return;
        }
        m_file.ReadText(text);
    }

private:
    KFile m_file;
};

}  // namespace

std::filesystem::path DraftorDesSetting::DefaultPath() {
    return KGlobalData::GetSysExePath() / kFolder / kFileName;
}

bool DraftorDesSetting::Write(const KSystemSetting& setting, std::string& bytes) {
    const KSystemSetting& s = setting;
    KFile file;
    ForEachHeadField(s, [&file](auto& field) { file.WriteBytes(&field, sizeof field); });
    for (int i = 0; i < 4; ++i) {
        file.WriteText(*Folder(s, i));
    }
    file.WriteBytes(&s.SysFont, sizeof s.SysFont);
    file.WriteInt(s.InnerMarkType);
    file.WriteInt(s.OuterNotchType);
    file.WriteDouble(s.DefaultSewWidth);
    // Each flag goes out through WriteInt as a 32-bit number. Read takes the flags back in the
    // same order as fixed-size fields.
    ForEachTailFlag(s, [&file](const int32_t& flag) { file.WriteInt(flag); });
    if (!file.ok()) {
        return false;
    }
    bytes = file.Bytes();
    return true;
}

bool DraftorDesSetting::Read(std::string_view bytes, KSystemSetting& setting) {
    // The copy is taken before any field is overwritten, so a damaged file leaves the record
    // exactly as it came in.
    const KSystemSetting kept = setting;
    FieldReader reader(bytes);
    ForEachHeadField(setting, [&reader](auto& field) { reader.Fixed(field); });
    for (int i = 0; i < 4; ++i) {
        reader.Text(*Folder(setting, i));
    }
    reader.Fixed(setting.SysFont);
    reader.Fixed(setting.InnerMarkType);
    reader.Fixed(setting.OuterNotchType);
    reader.Fixed(setting.DefaultSewWidth);
    ForEachTailFlag(setting, [&reader](int32_t& flag) { reader.Fixed(flag); });
    if (reader.Damaged()) {
        setting = kept;
        return false;
    }
    return true;
}

int DraftorDesSetting::AutoSaveIntervalMs(int32_t minutes) {
    if (minutes <= 0) {
        return 0;
    }
    // 64 bits keep large intervals exact before the clamp. For example, 40000 minutes gives
    // 2,400,000,000 ms, which is above INT_MAX (2,147,483,647) and is returned as INT_MAX.
    const int64_t ms = static_cast<int64_t>(minutes) * 60000;
    return static_cast<int>(std::min<int64_t>(ms, INT_MAX));
}

int SaveDesSetting(const KSystemSetting& setting) {
    return SaveDesSetting(setting, DraftorDesSetting::DefaultPath());
}

int SaveDesSetting(const KSystemSetting& setting, const std::filesystem::path& path) {
    std::string bytes;
    if (!DraftorDesSetting::Write(setting, bytes)) {
        return 0;
    }
    std::error_code error;
    // A failure to create the folder is not reported here. If the folder is missing,
    // SaveFileAtomically fails and the answer is 0.
    std::filesystem::create_directories(path.parent_path(), error);
    return SaveFileAtomically(path, bytes) ? 1 : 0;
}

int LoadDesSetting(KSystemSetting& setting) {
    return LoadDesSetting(setting, DraftorDesSetting::DefaultPath());
}

int LoadDesSetting(KSystemSetting& setting, const std::filesystem::path& path) {
    KFile file;
    // A file that cannot be opened returns 0 before Read runs, so the record stays unchanged.
    if (!file.Open(path)) {
        return 0;
    }
    return DraftorDesSetting::Read(file.Bytes(), setting) ? 1 : 0;
}
