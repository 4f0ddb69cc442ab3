/*
 * Implements the plot file: a list of COM objects, each held by one reference, plus the settings
 * of one output. Measuring and transforming (Bounds, Move, Rotate, the mirrors, ResizeData) touch
 * only polylines reached through AsPolyline, and Rotate and both mirrors end with ResizeData so
 * the box's top left lands at (0,0). Play, roll printing, drawn printer pages and PLT writing
 * first call ExpandLineTypes, which rewrites the list permanently. PLT and OUT files are read and
 * written through ChoosePath, CollectPolylines, PlotFileFormats and TakeOver.
 */
#include "plotserver/server/iprintfile.h"

#include <cmath>
#include <filesystem>

#include "platform/file/kfile.h"
#include "platform/ui/kfilechooser.h"
#include "plotserver/devices/plotrun.h"
#include "plotserver/devices/plotui.h"
#include "plotserver/devices/printeroutput.h"
#include "plotserver/interfaces/vzplotids.h"
#include "plotserver/output/dashline.h"
#include "plotserver/output/plotjob.h"
#include "plotserver/server/ipolyline.h"
#include "plotserver/server/plotfileformats.h"
#include "plotserver/settings/poltobjectarray.h"

namespace {

// File operations report failure as S_FALSE, which FAILED() does not catch, so callers must
// compare the result with S_OK.
constexpr HRESULT kFileFailed = S_FALSE;

// Dash lengths of the line types, millimetres.
constexpr int kDashLength = 4;
constexpr int kShortDashLength = 3;
constexpr int kDashDotDash = 5;
constexpr int kDashDotGap = 2;
constexpr int kDashDotDot = 2;

// An empty path asks the file chooser; false when none is given or chosen.
bool ChoosePath(const char* given, bool save, const char* filter, const char* extension,
                std::string& path) {
    // A non-empty given path is used without asking, and a null one counts as empty. A cancelled
    // chooser clears path, so the caller sees false and an empty string.
    path = given ? given : "";
    if (!path.empty()) return true;
    const bool chosen = save ? KFileChooser::Save(filter, extension, "", path)
                             : KFileChooser::Open(filter, extension, path);
    if (!chosen) path.clear();
    return !path.empty();
}

// Whether the folder a file is to be written into exists, checked before the
// writer changes the plot file.
bool FolderWritable(const std::string& path) {
    // The error_code overload reports filesystem errors instead of throwing, and any error makes
    // the check false.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare name such as out.plt has an empty parent, which stands for the current folder.
    if (folder.empty()) folder = ".";
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

IPolyline* IPrintFile::AsPolyline(IUnknown* object) {
    IIPolyline* polyline = ServerModule::Query<IIPolyline>(object);
    if (!polyline) return nullptr;
    // The cast gives null for an IIPolyline implemented by another class, so such objects are
    // skipped like objects that are not polylines.
    auto* own = dynamic_cast<IPolyline*>(polyline);
    polyline->Release();  // the list's reference keeps it alive
    return own;
}

template <class Function>
void IPrintFile::ForEachPolyline(Function function) {
    // Visits in list order and skips objects that are not this class's polylines. The function
    // must not add or remove entries, since the loop walks m_objects directly.
    for (IUnknown* object : m_objects) {
        if (IPolyline* polyline = AsPolyline(object)) function(*polyline);
    }
}

void IPrintFile::ReleaseContents() {
    EmptyData();
    m_plotJob.reset();
    if (m_printManage) {
        m_printManage->Release();
        m_printManage = nullptr;
    }
}

HRESULT IPrintFile::get_Name(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_name;
    return S_OK;
}

HRESULT IPrintFile::put_Name(const char* value) {
    m_name = value ? value : "";
    return S_OK;
}

HRESULT IPrintFile::get_Count(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = static_cast<int32_t>(m_objects.size());
    return S_OK;
}

HRESULT IPrintFile::put_Count(int32_t value) {
    // Count can only shrink: a value above the size is rejected, not padded. With 5 objects,
    // put_Count(2) releases indices 4, 3 and 2 in that order, and put_Count(5) changes nothing.
    if (value < 0 || static_cast<size_t>(value) > m_objects.size()) return E_INVALIDARG;
    while (m_objects.size() > static_cast<size_t>(value)) {
        IUnknown* cut = m_objects.back();
        m_objects.pop_back();
        cut->Release();
    }
    return S_OK;
}

HRESULT IPrintFile::SetAt(int32_t index, IUnknown* pUnknown) {
    if (!pUnknown) return E_POINTER;
    // Only existing slots can be replaced, and the list takes over the caller's reference to
    // pUnknown without AddRef.
    if (index < 0 || static_cast<size_t>(index) >= m_objects.size()) return E_INVALIDARG;
    IUnknown* replaced = m_objects[static_cast<size_t>(index)];
    m_objects[static_cast<size_t>(index)] = pUnknown;
    // Putting an object into its own slot keeps its reference instead of releasing the list's only
    // one.
    if (replaced != pUnknown) replaced->Release();
    return S_OK;
}

HRESULT IPrintFile::GetAt(int32_t index, IUnknown** ppUnknown) {
    if (!ppUnknown) return E_POINTER;
    if (index < 0 || static_cast<size_t>(index) >= m_objects.size()) return E_INVALIDARG;
    *ppUnknown = m_objects[static_cast<size_t>(index)];
    return S_OK;
}

HRESULT IPrintFile::Add(IUnknown* pUnknown) {
    if (!pUnknown) return E_POINTER;
    // No AddRef: the list keeps the caller's reference, which RemoveAt, put_Count, SetAt,
    // EmptyData or ExpandLineTypes later release.
    m_objects.push_back(pUnknown);
    return S_OK;
}

HRESULT IPrintFile::RemoveAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_objects.size()) return E_INVALIDARG;
    IUnknown* removed = m_objects[static_cast<size_t>(index)];
    // The entry is erased before Release, so the list no longer names the object by the time it
    // may be destroyed.
    m_objects.erase(m_objects.begin() + index);
    removed->Release();
    return S_OK;
}

HRESULT IPrintFile::RemoveAll() { return EmptyData(); }

HRESULT IPrintFile::EmptyData() {
    // Swapping first leaves m_objects empty while the objects are released, so anything reached
    // from a Release sees an empty list.
    std::vector<IUnknown*> released;
    released.swap(m_objects);
    for (IUnknown* object : released) object->Release();
    return S_OK;
}

HRESULT IPrintFile::Play() {
    // A file no queue has handled has no plotters: nothing to play on.
    if (!m_poltArray) return S_OK;
    // A current profile whose device name matches a known printer model is printed as a roll; in
    // every other case, including no profile, the file is sent as a page job. Play returns S_OK
    // either way.
    if (PoltObject* profile = m_poltArray->GetCurrentProfile()) {
        if (const PrinterOutput::Model* model = PrinterOutput::FindModel(profile->GetDeviceName())) {
            PrintRoll(*profile, *model);
            return S_OK;
        }
    }
    // PlotRun gets the new shared job and this file, and m_plotJob keeps a second share.
    PlotRun::Run(PreparePlotJob(), this);
    return S_OK;
}

// The page job's pause hook does nothing: only the send's own controls pause.
HRESULT IPrintFile::Pause() { return S_OK; }

HRESULT IPrintFile::Stop() {
    m_plotJob.reset();
    return S_OK;
}

void IPrintFile::FillPlotJob(PlotJob& job) {
    job.SetName(m_name);
    job.SetScale(m_scale);
    job.SetOffsets(m_xOffset, m_yOffset);
    job.SetFontSize(m_fontSize);
    job.SetPoltArray(m_poltArray);
    // Each GPolyline gets only the points; the line type is not passed, so callers expand dashed
    // lines first when the dashes must appear.
    ForEachPolyline([&](IPolyline& polyline) {
        auto points = std::make_unique<GPolyline>(polyline.Points());
        points->SetName(std::to_string(polyline.GetData()));
        job.AddPolyline(std::move(points));
    });
}

std::shared_ptr<PlotJob> IPrintFile::PreparePlotJob() {
    // The old job is dropped before the new one is built, so a send still holding it keeps the
    // only share left.
    m_plotJob.reset();
    auto job = std::make_shared<PlotJob>();
    // Expansion rewrites the list itself, so dashed polylines stay replaced by their pieces after
    // the job is sent.
    ExpandLineTypes();
    FillPlotJob(*job);
    m_plotJob = job;
    return job;
}

void IPrintFile::PrintRoll(PoltObject& profile, const PrinterOutput::Model& model) {
    // Without a printer nothing is printed and the file stays as it is.
    if (!PlotUi::Installed()) return;
    double l, t, r, b;
    // The box is measured before ExpandLineTypes changes the list; for example t = 10 and b = 260
    // pass 250 as the height.
    Bounds(l, t, r, b);
    ExpandLineTypes();
    PlotJob job;
    FillPlotJob(job);
    PrinterOutput::PrintRoll(job, profile, model, b - t);
}

int IPrintFile::LayoutPrinterPages(int32_t pageWidth, int32_t pageHeight, const int* hDC) {
    PoltObject* profile = m_poltArray ? m_poltArray->GetCurrentProfile() : nullptr;
    // No queue or no current profile gives zero pages and leaves the list as it is.
    if (!profile) return 0;
    // Counting leaves the dashed lines alone; drawing replaces them.
    if (hDC) ExpandLineTypes();
    PlotJob job;
    FillPlotJob(job);
    // A null hDC only counts pages; a non-null one points at the device handle to draw on.
    return PrinterOutput::LayoutPrinterPages(job, *profile, pageWidth, pageHeight, hDC);
}

HRESULT IPrintFile::PrintHP(int32_t hDC, int32_t lPageWidth, int32_t lPageHeight) {
    const PoltObject* profile = m_poltArray ? m_poltArray->GetCurrentProfile() : nullptr;
    // Without a profile the polylines are drawn once at the file's scale and offsets, each entry
    // carrying its line type, and the list is not expanded.
    if (!profile) {
        PrinterOutput::DrawOnDC(CollectPolylines(), m_scale, m_xOffset, m_yOffset, hDC);
        return S_OK;
    }
    // The handle is copied to a local so its address can tell LayoutPrinterPages to draw; the page
    // count it returns is dropped.
    const int handle = hDC;
    LayoutPrinterPages(lPageWidth, lPageHeight, &handle);
    return S_OK;
}

HRESULT IPrintFile::GetHPPageNum(int32_t lPageWidth, int32_t lPageHeight, int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = LayoutPrinterPages(lPageWidth, lPageHeight, nullptr);
    return S_OK;
}

HRESULT IPrintFile::get_PrintManage(IUnknown** pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_printManage;
    return S_OK;
}

HRESULT IPrintFile::put_PrintManage(IUnknown* value) {
    // AddRef before Release keeps a reassignment of the same object from freeing it in between.
    if (value) value->AddRef();
    if (m_printManage) m_printManage->Release();
    m_printManage = value;
    return S_OK;
}

HRESULT IPrintFile::get_PlayUser(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_playUser;
    return S_OK;
}

HRESULT IPrintFile::put_PlayUser(const char* value) {
    m_playUser = value ? value : "";
    return S_OK;
}

HRESULT IPrintFile::get_PlayDate(std::string* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_playDate;
    return S_OK;
}

HRESULT IPrintFile::put_PlayDate(const char* value) {
    m_playDate = value ? value : "";
    return S_OK;
}

HRESULT IPrintFile::get_PlayState(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_playState;
    return S_OK;
}

HRESULT IPrintFile::put_PlayState(int32_t value) {
    m_playState = value;
    return S_OK;
}

HRESULT IPrintFile::get_Scale(double* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_scale;
    return S_OK;
}

HRESULT IPrintFile::put_Scale(double value) {
    m_scale = value;
    return S_OK;
}

HRESULT IPrintFile::get_XOffset(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_xOffset;
    return S_OK;
}

HRESULT IPrintFile::put_XOffset(int32_t value) {
    m_xOffset = value;
    return S_OK;
}

HRESULT IPrintFile::get_YOffset(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_yOffset;
    return S_OK;
}

HRESULT IPrintFile::put_YOffset(int32_t value) {
    m_yOffset = value;
    return S_OK;
}

HRESULT IPrintFile::get_FontSize(int32_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = m_fontSize;
    return S_OK;
}

HRESULT IPrintFile::put_FontSize(int32_t value) {
    m_fontSize = value;
    return S_OK;
}

void IPrintFile::Bounds(double& l, double& t, double& r, double& b) {
    // The box starts at the first point found, not at 0, so data lying wholly at x 100..200 gives
    // l = 100. Only polyline points count; t is the smallest y and b the largest.
    l = t = r = b = 0;
    bool first = true;
    ForEachPolyline([&](IPolyline& polyline) {
        const GPolyline& points = polyline.Points();
        for (int i = 0; i < points.GetCount(); ++i) {
            const double x = points.X[static_cast<size_t>(i)];
            const double y = points.Y[static_cast<size_t>(i)];
            if (first) {
                l = r = x;
                t = b = y;
                first = false;
                continue;
            }
            if (x < l) l = x;
            if (x > r) r = x;
            if (y < t) t = y;
            if (y > b) b = y;
        }
    });
}

HRESULT IPrintFile::GetRect(double* l, double* t, double* r, double* b) {
    if (!l || !t || !r || !b) return E_POINTER;
    // Bounds writes straight into the caller's variables, all zero when no polyline has points.
    Bounds(*l, *t, *r, *b);
    return S_OK;
}

HRESULT IPrintFile::Move(double dx, double dy) {
    ForEachPolyline([&](IPolyline& polyline) {
        GPolyline& points = polyline.Points();
        // Move does not call ResizeData, so the box may leave the origin until ResizeData is
        // called.
        for (double& x : points.X) x += dx;
        for (double& y : points.Y) y += dy;
    });
    return S_OK;
}

HRESULT IPrintFile::ResizeData() {
    double l, t, r, b;
    Bounds(l, t, r, b);
    // Moves the box's top left corner to (0, 0): with l = 30 and t = -5, every point moves by
    // (-30, +5).
    return Move(-l, -t);
}

HRESULT IPrintFile::Rotate(double v) {
    double l, t, r, b;
    Bounds(l, t, r, b);
    // The turn is about the box centre, with v in radians as std::cos takes it; v = pi/2 takes a
    // point one unit right of the centre (dx 1, dy 0) to (cx, cy - 1).
    const double cx = (l + r) * 0.5;
    const double cy = (t + b) * 0.5;
    // An angle of exactly 0 skips the turn, but the box is still moved to the origin.
    if (v != 0) {
        const double c = std::cos(v);
        const double s = std::sin(v);
        ForEachPolyline([&](IPolyline& polyline) {
            GPolyline& points = polyline.Points();
            for (size_t i = 0; i < points.X.size(); ++i) {
                const double dx = points.X[i] - cx;
                const double dy = points.Y[i] - cy;
                points.X[i] = cx + dx * c + dy * s;
                points.Y[i] = cy - dx * s + dy * c;
            }
        });
    }
    return ResizeData();
}

HRESULT IPrintFile::MirrorLToR() {
    double l, t, r, b;
    Bounds(l, t, r, b);
    // Each x is reflected about the box's middle, so the box keeps its extent, and ResizeData then
    // moves it only if it was off the origin.
    const double mx = (l + r) * 0.5;
    ForEachPolyline([&](IPolyline& polyline) {
        for (double& x : polyline.Points().X) x = 2 * mx - x;
    });
    return ResizeData();
}

HRESULT IPrintFile::MirrorUToD() {
    double l, t, r, b;
    Bounds(l, t, r, b);
    const double my = (t + b) * 0.5;
    ForEachPolyline([&](IPolyline& polyline) {
        for (double& y : polyline.Points().Y) y = 2 * my - y;
    });
    return ResizeData();
}

void IPrintFile::ExpandLineTypes() {
    // The first pass only asks whether any polyline is dashed or of an unknown type; when none is,
    // the whole list, non-polylines included, stays untouched.
    bool changed = false;
    for (IUnknown* object : m_objects) {
        IPolyline* polyline = AsPolyline(object);
        if (polyline && polyline->GetLineType() != 0) changed = true;
    }
    if (!changed) return;

    std::vector<IUnknown*> expanded;
    for (IUnknown* object : m_objects) {
        IPolyline* polyline = AsPolyline(object);
        // Solid polylines move into the new list with their reference, and they are the only
        // objects kept without a Release.
        if (polyline && polyline->GetLineType() == 0) {
            expanded.push_back(object);
            continue;
        }
        if (polyline) {
            const GPolyline& points = polyline->Points();
            const int count = points.GetCount();
            GComLine first, second, third;
            // Types 1 and 2 use equal dash and gap lengths and keep only the first output; type 3
            // keeps the first two outputs and drops the third. Any other type yields no pieces, so
            // that polyline vanishes.
            switch (polyline->GetLineType()) {
            case 1:
                DashLine::DashPolyline(first, second, points.X.data(), points.Y.data(), count,
                                       kDashLength, kDashLength);
                second.Clear();
                break;
            case 2:
                DashLine::DashPolyline(first, second, points.X.data(), points.Y.data(), count,
                                       kShortDashLength, kShortDashLength);
                second.Clear();
                break;
            case 3:
                DashLine::DashDotPolyline(first, second, third, points.X.data(), points.Y.data(),
                                          count, kDashDotDash, kDashDotGap, kDashDotDot);
                break;
            default:
                break;
            }
            const int32_t data = polyline->GetData();
            // Each point pair 2k, 2k+1 becomes a two-point polyline with the original Data, and an
            // odd last point is left out; six points give three pieces, five give two.
            for (const GComLine* pieces : {&first, &second}) {
                for (int i = 0; i + 1 < pieces->GetCount(); i += 2) {
                    IIPolyline* piece = ServerModule::Create<IIPolyline>(CLSID_IPolyline);
                    if (!piece) continue;
                    piece->put_Data(data);
                    piece->Add(pieces->X[static_cast<size_t>(i)], pieces->Y[static_cast<size_t>(i)]);
                    piece->Add(pieces->X[static_cast<size_t>(i + 1)],
                               pieces->Y[static_cast<size_t>(i + 1)]);
                    expanded.push_back(piece);
                }
            }
        }
        // What has no place in the output is released, not leaked.
        object->Release();
    }
    // After the swap, m_objects holds only the kept polylines and the new pieces; the released old
    // entries are not touched again.
    m_objects.swap(expanded);
}

void IPrintFile::AppendPolyline(const GPolyline& points, int32_t pen) {
    if (points.GetCount() < 2) return;
    IIPolyline* polyline = ServerModule::Create<IIPolyline>(CLSID_IPolyline);
    if (!polyline) return;
    polyline->put_Data(pen);
    for (int i = 0; i < points.GetCount(); ++i) {
        polyline->Add(points.X[static_cast<size_t>(i)], points.Y[static_cast<size_t>(i)]);
    }
    m_objects.push_back(polyline);
}

std::vector<PenPolyline> IPrintFile::CollectPolylines() {
    std::vector<PenPolyline> polylines;
    // The object count is an upper bound, since objects that are not polylines add no entry.
    polylines.reserve(m_objects.size());
    ForEachPolyline([&](IPolyline& polyline) {
        PenPolyline entry;
        entry.lineType = polyline.GetLineType();
        entry.data = polyline.GetData();
        // The points are copied, so the entries stay valid when the list changes later.
        entry.points = polyline.Points();
        polylines.push_back(std::move(entry));
    });
    return polylines;
}

void IPrintFile::TakeOver(const std::vector<PenPolyline>& read) {
    // All new polylines are made before EmptyData, so the old contents are released only once the
    // replacement is ready; a record whose object cannot be created is dropped.
    std::vector<IUnknown*> made;
    for (const PenPolyline& entry : read) {
        IIPolyline* polyline = ServerModule::Create<IIPolyline>(CLSID_IPolyline);
        if (!polyline) continue;
        polyline->put_LineType(entry.lineType);
        polyline->put_Data(entry.data);
        auto* own = dynamic_cast<IPolyline*>(polyline);
        // For this class's polylines the vectors are assigned whole; for any other class each
        // point goes in through its own Add.
        if (own) {
            own->Points().X = entry.points.X;
            own->Points().Y = entry.points.Y;
        } else {
            for (int i = 0; i < entry.points.GetCount(); ++i) {
                polyline->Add(entry.points.X[static_cast<size_t>(i)],
                              entry.points.Y[static_cast<size_t>(i)]);
            }
        }
        made.push_back(polyline);
    }
    EmptyData();
    m_objects.swap(made);
}

HRESULT IPrintFile::WritePLTFile(const char* lpszFileName) {
    std::string path;
    // When no path is given or chosen, or its folder is missing, nothing changes. After that
    // point, the expansion and the move to the origin stay even if saving fails.
    if (!ChoosePath(lpszFileName, true, kPltFilter, "PLT", path)) return kFileFailed;
    if (!FolderWritable(path)) return kFileFailed;
    ExpandLineTypes();
    ResizeData();
    // The first mirror flips y for the written text, and the second undoes it. After ResizeData
    // the box spans 0..b, so y maps to b - y and back; with b = 100, 30 becomes 70 and then 30
    // again.
    MirrorUToD();
    const auto polylines = CollectPolylines();
    std::vector<const PlotFileFormats::PenPolyline*> written;
    // The pointers point into polylines, which must outlive FormatPlt.
    for (const auto& polyline : polylines) written.push_back(&polyline);
    const std::string text = PlotFileFormats::FormatPlt(written);
    MirrorUToD();
    return SaveFileAtomically(path, text) ? S_OK : kFileFailed;
}

HRESULT IPrintFile::ReadPLTFile(const char* lpszFileName) {
    std::string path;
    // A file that does not open or parse returns S_FALSE with the list and the name unchanged.
    if (!ChoosePath(lpszFileName, false, kPltFilter, "OUT", path)) return kFileFailed;
    KFile file;
    if (!file.Open(path)) return kFileFailed;
    std::vector<PenPolyline> read;
    if (!PlotFileFormats::ParsePlt(file.Bytes(), read)) return kFileFailed;
    TakeOver(read);
    // The name becomes the full path, and the read data is then moved to the origin and flipped in
    // y, the reverse of the flip WritePLTFile applies.
    m_name = path;
    ResizeData();
    MirrorUToD();
    return S_OK;
}

HRESULT IPrintFile::WriteOUTFile(const char* lpszFileName) {
    std::string path;
    if (!ChoosePath(lpszFileName, true, kOutFilter, "OUT", path)) return kFileFailed;
    if (!FolderWritable(path)) return kFileFailed;
    // Unlike PLT writing, line types are not expanded and y is not flipped; only the move to the
    // origin changes the list.
    ResizeData();
    const auto polylines = CollectPolylines();
    std::vector<const PlotFileFormats::PenPolyline*> written;
    for (const auto& polyline : polylines) written.push_back(&polyline);
    return SaveFileAtomically(path, PlotFileFormats::FormatOut(written)) ? S_OK : kFileFailed;
}

HRESULT IPrintFile::ReadOUTFile(const char* lpszFileName) {
    std::string path;
    if (!ChoosePath(lpszFileName, false, kOutFilter, "OUT", path)) return kFileFailed;
    KFile file;
    if (!file.Open(path)) return kFileFailed;
    std::vector<PenPolyline> read;
    // Unlike ReadPLTFile, the name is kept, and the data is neither moved to the origin nor
    // flipped.
    if (!PlotFileFormats::ParseOut(file.Bytes(), read)) return kFileFailed;
    TakeOver(read);
    return S_OK;
}

HRESULT IPrintFile::Clone(IIPrintFile** pFile) {
    if (!pFile) return E_POINTER;
    *pFile = nullptr;
    // A copy that cannot be created gives S_FALSE with *pFile null. Only the name and the objects
    // are copied; scale, offsets, font size, play fields, PrintManage and the queue are not.
    IIPrintFile* copy = ServerModule::Create<IIPrintFile>(CLSID_IPrintFile);
    if (!copy) return S_FALSE;
    copy->put_Name(m_name.c_str());
    for (IUnknown* object : m_objects) {
        std::string name;
        int32_t type = 0, data = 0;
        // Each object is copied through the first interface it answers, tested as point, line,
        // polyline, then compound line. An object answering none is left out, and a failed Create
        // skips only that object.
        if (IIPoint* point = ServerModule::Query<IIPoint>(object)) {
            IIPoint* made = ServerModule::Create<IIPoint>(CLSID_IPoint);
            if (made) {
                double x = 0, y = 0;
                point->get_Name(&name);
                point->get_PointType(&type);
                point->get_Data(&data);
                point->GetPoint(&x, &y);
                made->put_Name(name.c_str());
                made->put_PointType(type);
                made->put_Data(data);
                made->SetPoint(x, y);
                copy->Add(made);
            }
            // The reference Query returned is released whether or not a copy was made.
            point->Release();
        } else if (IILine* line = ServerModule::Query<IILine>(object)) {
            IILine* made = ServerModule::Create<IILine>(CLSID_ILine);
            if (made) {
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                line->get_Name(&name);
                line->get_LineType(&type);
                line->get_Data(&data);
                line->GetLine(&x1, &y1, &x2, &y2);
                made->put_Name(name.c_str());
                made->put_LineType(type);
                made->put_Data(data);
                made->SetLine(x1, y1, x2, y2);
                copy->Add(made);
            }
            line->Release();
        } else if (IIPolyline* polyline = ServerModule::Query<IIPolyline>(object)) {
            IIPolyline* made = ServerModule::Create<IIPolyline>(CLSID_IPolyline);
            if (made) {
                int32_t count = 0;
                polyline->get_Name(&name);
                polyline->get_LineType(&type);
                polyline->get_Data(&data);
                polyline->get_Count(&count);
                made->put_Name(name.c_str());
                made->put_LineType(type);
                made->put_Data(data);
                // Points are copied one by one through the interface, so a polyline of another
                // class is copied too.
                for (int32_t i = 0; i < count; ++i) {
                    double x = 0, y = 0;
                    polyline->GetAt(i, &x, &y);
                    made->Add(x, y);
                }
                copy->Add(made);
            }
            polyline->Release();
        } else if (IIComline* comline = ServerModule::Query<IIComline>(object)) {
            IIComline* made = ServerModule::Create<IIComline>(CLSID_IComline);
            if (made) {
                int32_t count = 0;
                comline->get_Name(&name);
                comline->get_LineType(&type);
                comline->get_Data(&data);
                comline->get_Count(&count);
                made->put_Name(name.c_str());
                made->put_LineType(type);
                made->put_Data(data);
                for (int32_t i = 0; i < count; ++i) {
                    double x = 0, y = 0;
                    comline->GetAt(i, &x, &y);
                    made->Add(x, y);
                }
                copy->Add(made);
            }
            comline->Release();
        }
    }
    *pFile = copy;
    return S_OK;
}
