/*
 * Implements the plot queue. It holds the queued plot files, one reference each, along with the
 * shared output settings (scale, offsets, font size and fixed-font flag) and the plotter profile
 * list. Settings and profiles are loaded when the object is constructed, and EditPOLT saves them
 * after its dialog is accepted. Before a file is played, printed or counted in HP pages, HandOver
 * copies the current settings into it and, for the server's own IPrintFile type, points it at the
 * profile list. Each path that drops a file from the queue clears that pointer before releasing
 * it.
 */
#include "plotserver/server/iprintmanage.h"

#include <cmath>
#include <cstring>

#include "platform/file/kfile.h"
#include "plotserver/devices/plotui.h"
#include "plotserver/devices/poltsetuppresenter.h"
#include "plotserver/server/iprintfile.h"
#include "plotserver/settings/programfolder.h"

namespace {

// Eleven signature bytes with no terminator open the settings file. With the version double, the
// scale double and six ints, WriteSetting produces 11 + 8 + 8 + 24 = 51 bytes.
constexpr char kSettingSignature[11] = {'P', 'o', 'l', 't', 'M', 'a', 'n', 'a', 'g', 'e', 'r'};
// Page length and width that GetPage reports when no plotter profile is current.
constexpr int32_t kNoPlotterPage = 100;
// Minimum font size reported when no plotter profile is current.
constexpr int32_t kNoPlotterFontSizeMin = 4;

// Null for a file that is not the server's own IPrintFile; such files still get the settings but
// never a profile pointer.
IPrintFile* OwnFile(IIPrintFile* file) { return dynamic_cast<IPrintFile*>(file); }

// Converts by truncating toward zero, so 2.7 gives 2 and -2.7 gives -2. Values beyond the int32
// range are clamped to its ends.
int32_t TruncateToInt(double value) {
    // The negated test also catches NaN, which fails every comparison, so NaN is split off to 0
    // before clamping to the minimum.
    if (!(value > -2147483648.0)) return std::isnan(value) ? 0 : INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

// A missing or unreadable settings file is not an error here; the member defaults stay in force
// (scale 1, offsets 20, font size 16, fixed font 1).
HRESULT IPrintManage::FinalConstruct() {
    LoadSetting();
    return S_OK;
}

// Empties the queue through RemoveAll, so each file's profile pointer is cleared before its
// release.
void IPrintManage::ReleaseContents() { RemoveAll(); }

std::filesystem::path IPrintManage::SettingPath() {
    return ProgramFolder() / "SysData" / "PoltSetting";
}

bool IPrintManage::LoadSetting() {
    // Profiles load whether or not the settings file exists, so the return value speaks only for
    // the settings.
    m_polts.LoadFile();
    KFile file;
    if (!file.Open(SettingPath())) return false;
    return ReadSetting(file);
}

bool IPrintManage::SaveSetting() {
    m_polts.SaveFile();
    KFile file;
    // The settings are built in memory first. A failure to create the directory is ignored, and
    // SaveAs then reports whether the write worked.
    WriteSetting(file);
    std::error_code error;
    std::filesystem::create_directories(SettingPath().parent_path(), error);
    return file.SaveAs(SettingPath());
}

bool IPrintManage::ReadSetting(KFile& file) {
    char signature[sizeof(kSettingSignature)];
    if (!file.ReadBytes(signature, sizeof(signature)) ||
        std::memcmp(signature, kSettingSignature, sizeof(signature)) != 0) {
        return false;
    }
    // Values are read into locals and copied to the members only after the stream reports no
    // error, so a short or damaged file leaves every setting as it was.
    double version = 0, scale = 0;
    // fontFixed starts at the current value, so a file older than kSettingVersion, which lacks
    // that field, keeps the present flag.
    int32_t xOffset = 0, yOffset = 0, fontSize = 0, fontFixed = m_fontFixed;
    file.ReadDouble(version);
    file.ReadDouble(scale);
    // YOffset and FontSize are stored twice; the second copies count.
    file.ReadInt(xOffset);
    file.ReadInt(yOffset);
    file.ReadInt(yOffset);
    file.ReadInt(fontSize);
    file.ReadInt(fontSize);
    // A version 1.0 file ends after the fifth int; from 2.0 on, a sixth int holds the fixed-font
    // flag.
    if (version >= kSettingVersion) file.ReadInt(fontFixed);
    if (!file.ok()) return false;
    m_scale = scale;
    m_xOffset = xOffset;
    m_yOffset = yOffset;
    m_fontSize = fontSize;
    m_fontFixed = fontFixed;
    return true;
}

// Always stamps kSettingVersion, so ReadSetting will also expect and read the fixed-font int
// written last.
void IPrintManage::WriteSetting(KFile& file) const {
    file.WriteBytes(kSettingSignature, sizeof(kSettingSignature));
    file.WriteDouble(kSettingVersion);
    file.WriteDouble(m_scale);
    file.WriteInt(m_xOffset);
    file.WriteInt(m_yOffset);
    file.WriteInt(m_yOffset);
    file.WriteInt(m_fontSize);
    file.WriteInt(m_fontSize);
    file.WriteInt(m_fontFixed);
}

HRESULT IPrintManage::get_Name(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_name;
    return S_OK;
}

HRESULT IPrintManage::put_Name(const char* value) {
    // A null name is stored as an empty string.
    m_name = value ? value : "";
    return S_OK;
}

HRESULT IPrintManage::get_Count(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = static_cast<int32_t>(m_jobs.size());
    return S_OK;
}

// The queue's count is read only in effect.
HRESULT IPrintManage::put_Count(int32_t) { return S_OK; }

// The queue keeps the given pointer without adding a reference, and it releases the reference it
// held for the old entry.
HRESULT IPrintManage::SetAt(int32_t index, IIPrintFile* pFile) {
    if (!pFile) return E_POINTER;
    if (!Valid(index)) return E_INVALIDARG;
    IIPrintFile* replaced = m_jobs[static_cast<size_t>(index)];
    m_jobs[static_cast<size_t>(index)] = pFile;
    if (IPrintFile* own = OwnFile(pFile)) own->SetPoltArray(&m_polts);
    // Storing the same file again must not release it, because the slot still holds its single
    // reference.
    if (replaced != pFile) {
        if (IPrintFile* own = OwnFile(replaced)) own->SetPoltArray(nullptr);
        replaced->Release();
    }
    return S_OK;
}

HRESULT IPrintManage::GetAt(int32_t index, IIPrintFile** ppFile) {
    if (!ppFile) return E_POINTER;
    if (!Valid(index)) return E_INVALIDARG;
    *ppFile = m_jobs[static_cast<size_t>(index)];
    return S_OK;
}

// Appends at the end and, as in SetAt, keeps the caller's pointer without adding a reference.
HRESULT IPrintManage::Add(IIPrintFile* pFile) {
    if (!pFile) return E_POINTER;
    if (IPrintFile* own = OwnFile(pFile)) own->SetPoltArray(&m_polts);
    m_jobs.push_back(pFile);
    return S_OK;
}

HRESULT IPrintManage::RemoveAt(int32_t index) {
    if (!Valid(index)) return E_INVALIDARG;
    IIPrintFile* removed = m_jobs[static_cast<size_t>(index)];
    // Erasing shifts later files down by one: removing index 1 of three moves the old index 2 to
    // 1.
    m_jobs.erase(m_jobs.begin() + index);
    // A file that outlives the queue must not keep pointing at its profiles.
    if (IPrintFile* own = OwnFile(removed)) own->SetPoltArray(nullptr);
    removed->Release();
    return S_OK;
}

HRESULT IPrintManage::RemoveAll() {
    std::vector<IIPrintFile*> released;
    // Swapping first empties m_jobs before any Release runs, so Count already reads 0 while the
    // files are being released.
    released.swap(m_jobs);
    for (IIPrintFile* job : released) {
        if (IPrintFile* own = OwnFile(job)) own->SetPoltArray(nullptr);
        job->Release();
    }
    return S_OK;
}

// Values are copied at each call, so later changes to the queue reach a file only the next time it
// is played, printed or paged.
void IPrintManage::HandOver(IIPrintFile* file) {
    file->put_Scale(m_scale);
    file->put_XOffset(m_xOffset);
    file->put_YOffset(m_yOffset);
    file->put_FontSize(m_fontSize);
    if (IPrintFile* own = OwnFile(file)) own->SetPoltArray(&m_polts);
}

HRESULT IPrintManage::Play(int32_t index) {
    // An index outside the queue is ignored and reported as success, as in Pause and Stop.
    if (!Valid(index)) return S_OK;
    IIPrintFile* job = m_jobs[static_cast<size_t>(index)];
    HandOver(job);
    return job->Play();
}

HRESULT IPrintManage::Pause(int32_t index) {
    return Valid(index) ? m_jobs[static_cast<size_t>(index)]->Pause() : S_OK;
}

HRESULT IPrintManage::Stop(int32_t index) {
    return Valid(index) ? m_jobs[static_cast<size_t>(index)]->Stop() : S_OK;
}

HRESULT IPrintManage::PrintHP(int32_t hDC, int32_t index, int32_t lPageWidth, int32_t lPageHeight) {
    if (!Valid(index)) return S_OK;
    IIPrintFile* job = m_jobs[static_cast<size_t>(index)];
    // hDC and the page size pass through unchanged; the queue adds only its settings and profiles.
    HandOver(job);
    return job->PrintHP(hDC, lPageWidth, lPageHeight);
}

HRESULT IPrintManage::GetHPPageNum(IIPrintFile* pFile, int32_t lPageWidth, int32_t lPageHeight,
                                   int32_t* pVal) {
    if (!pFile || !pVal) return E_POINTER;
    // Works on any file, queued or not, and leaves the settings and profile pointer on it
    // afterwards.
    HandOver(pFile);
    return pFile->GetHPPageNum(lPageWidth, lPageHeight, pVal);
}

HRESULT IPrintManage::get_Scale(double* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_scale;
    return S_OK;
}

HRESULT IPrintManage::put_Scale(double value) {
    m_scale = value;
    return S_OK;
}

HRESULT IPrintManage::get_XOffset(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_xOffset;
    return S_OK;
}

HRESULT IPrintManage::put_XOffset(int32_t value) {
    m_xOffset = value;
    return S_OK;
}

HRESULT IPrintManage::get_YOffset(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_yOffset;
    return S_OK;
}

HRESULT IPrintManage::put_YOffset(int32_t value) {
    m_yOffset = value;
    return S_OK;
}

HRESULT IPrintManage::get_FontSize(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_fontSize;
    return S_OK;
}

HRESULT IPrintManage::put_FontSize(int32_t value) {
    m_fontSize = value;
    return S_OK;
}

HRESULT IPrintManage::get_FontFixed(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_fontFixed;
    return S_OK;
}

HRESULT IPrintManage::put_FontFixed(int32_t value) {
    m_fontFixed = value;
    return S_OK;
}

// The setup dialog comes with the plotter-setup code.
HRESULT IPrintManage::EditPOLT() {
    PlotUi* ui = PlotUi::Installed();
    // Without an installed user interface, no dialog runs and nothing changes.
    if (!ui) return S_OK;
    PoltSetupPresenter setup;
    setup.Scale = m_scale;
    // The presenter's TopMargin carries m_xOffset and its LeftMargin carries m_yOffset, in both
    // directions.
    setup.TopMargin = m_xOffset;
    setup.LeftMargin = m_yOffset;
    setup.FontSize = m_fontSize;
    setup.FontFixed = m_fontFixed;
    setup.List = &m_polts;
    // Settings are copied back and saved only when the dialog reports acceptance.
    if (ui->RunSetupDialog(setup)) {
        m_scale = setup.Scale;
        m_xOffset = setup.TopMargin;
        m_yOffset = setup.LeftMargin;
        m_fontSize = setup.FontSize;
        m_fontFixed = setup.FontFixed;
        SaveSetting();
    }
    return S_OK;
}

HRESULT IPrintManage::GetPage(int32_t* l, int32_t* w) {
    if (!l || !w) return E_POINTER;
    const PoltObject* plotter = m_polts.GetCurrentProfile();
    *l = plotter ? plotter->GetPageLength() : kNoPlotterPage;
    *w = plotter ? plotter->GetPageWidth() : kNoPlotterPage;
    return S_OK;
}

HRESULT IPrintManage::GetPageNum(IIPrintFile* pFile, int32_t* numx, int32_t* numy) {
    if (!numx || !numy) return E_POINTER;
    *numx = 0;
    *numy = 0;
    const PoltObject* plotter = m_polts.GetCurrentProfile();
    if (!pFile || !plotter) return S_OK;
    const double pageLength = plotter->GetPageLength();
    const double pageWidth = plotter->GetPageWidth();
    if (pageLength == 0 || pageWidth == 0) return S_OK;
    double l = 0, t = 0, r = 0, b = 0;
    pFile->GetRect(&l, &t, &r, &b);
    // Pages across are ceil((width * scale + xOffset) / page length). For example, width 250 at
    // scale 1 with offset 20 on a 100-long page gives ceil(270 / 100) = 3. Pages down use the
    // height, yOffset and page width.
    if (l == r || t == b) return S_OK;
    *numx = TruncateToInt(std::ceil(((r - l) * m_scale + m_xOffset) / pageLength));
    *numy = TruncateToInt(std::ceil(((b - t) * m_scale + m_yOffset) / pageWidth));
    return S_OK;
}

// Reports -1 when no profile is current; otherwise it reports the profile list's current index.
HRESULT IPrintManage::GetCurrPOLT(int32_t* v) {
    if (!v) return E_POINTER;
    *v = m_polts.GetCurrentProfile() ? m_polts.GetCurrent() : -1;
    return S_OK;
}

// The profile's minimum is truncated toward zero to an int; with no current profile,
// kNoPlotterFontSizeMin is returned.
HRESULT IPrintManage::get_FontSizeMin(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    const PoltObject* plotter = m_polts.GetCurrentProfile();
    *pVal = plotter ? TruncateToInt(plotter->GetFontSizeMin()) : kNoPlotterFontSizeMin;
    return S_OK;
}

// With no current profile, the value is dropped and S_OK is still returned.
HRESULT IPrintManage::put_FontSizeMin(int32_t value) {
    if (PoltObject* plotter = m_polts.GetCurrentProfile()) plotter->SetFontSizeMin(value);
    return S_OK;
}
