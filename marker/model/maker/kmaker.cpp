/*
 * Runs the marker controller: it owns the current layer, the settings and length units, the
 * selection of placed groups, the dragged group and the printing service, and registers itself as
 * the process's controller so the static helpers can reach it. Replacing or emptying the layer
 * first drops the drag state and the selection, since both point into the old layer, and is
 * refused while an automatic run plays. The Edit methods copy what they edit, run a dialog through
 * the UI object and restore the copy when the dialog is refused. The print paths build a print
 * file of the selected bed, then either hand it to the printing service or release it.
 */
#include "marker/model/maker/kmaker.h"

#include <algorithm>
#include <utility>

#include "marker/engines/kmaplayer.h"
#include "marker/file/msettingfile.h"
#include "marker/import/kmdxfimport.h"
#include "marker/model/maker/kmakerui.h"
#include "marker/model/geometry/kmshrink.h"
#include "marker/output/kbedprintfile.h"
#include "marker/output/kmprintpolylines.h"
#include "marker/view/kfillblender.h"

namespace {

// The controller of the process; set by its constructor, reset by its
// destructor.
KMaker* g_maker = nullptr;

constexpr char kDefaultBedName[] = "缺省床";

}  // namespace

// Settings are loaded before the default layer is built, so its bed takes the loaded bed
// information, material and output switches.
KMaker::KMaker() : m_fillBlender(std::make_unique<KFillBlender>()) {
    g_maker = this;
    LoadSettings();
    m_layer = NewDefaultLayer(true);
    // A missing plotting server leaves printing unusable, unreported.
    m_printing.Create();
}

KMaker::~KMaker() {
    // The global is cleared only while it still points here, so destroying an older controller
    // leaves a newer one registered.
    if (g_maker == this) g_maker = nullptr;
}

std::unique_ptr<KMBed> KMaker::NewDefaultBed(bool nameEmptyBed) const {
    auto bed = std::make_unique<KMBed>();
    bed->GetBedInfo() = m_settings.GetBedInfo();
    bed->GetMaterial() = m_settings.GetMaterial();
    bed->GetPutOutControl() = m_settings.GetPutOutControl();
    // The default name goes in only when the settings carry no bed name.
    if (nameEmptyBed && bed->GetBedInfo().GetName().empty()) {
        bed->GetBedInfo().SetName(kDefaultBedName);
    }
    return bed;
}

std::unique_ptr<KMLayer> KMaker::NewDefaultLayer(bool nameEmptyBed) const {
    auto layer = std::make_unique<KMLayer>();
    layer->Add(NewDefaultBed(nameEmptyBed));
    layer->SetSelBed(0);
    // Without a current unit the layer keeps its own default unit name.
    if (const KLenUnit* unit = m_units.GetCurrLenUnit()) layer->SetUnitName(unit->GetUintName());
    return layer;
}

// Hands the old layer to the caller, which may be null; null also comes back when an automatic run
// refuses the call.
std::unique_ptr<KMLayer> KMaker::InitData() {
    // An automatic run reads the bed: the program stops it first.
    if (KMAPlayer::IsPlaying()) return nullptr;
    ClearDrag();
    m_selection.clear();
    return std::exchange(m_layer, NewDefaultLayer(true));
}

// Keeps the same layer object: its beds are emptied and one bed is added, built without the
// default name.
void KMaker::EmptyData() {
    if (KMAPlayer::IsPlaying()) return;
    ClearDrag();
    m_selection.clear();
    if (!m_layer) m_layer = std::make_unique<KMLayer>();
    m_layer->EmptyData();
    m_layer->Add(NewDefaultBed(false));
    m_layer->SetSelBed(0);
}

// The undo manager pushes whatever comes back here onto its other list.
std::unique_ptr<KMLayer> KMaker::SetLayer(std::unique_ptr<KMLayer> layer) {
    // Refused: the caller's layer comes back.
    if (KMAPlayer::IsPlaying()) return layer;
    ClearDrag();
    m_selection.clear();
    return std::exchange(m_layer, std::move(layer));
}

void KMaker::SetMakerUi(std::unique_ptr<KMakerUi> ui) { m_ui = std::move(ui); }

// The copies are restored when there is no UI or the sheet is refused; on acceptance the settings
// are written to the default file.
int KMaker::EditSYSSETTING() {
    const KMSystemVariable settings = m_settings;
    const KLenUnitTable units = m_units;
    if (m_ui && m_ui->RunSystemSheet()) {
        SaveSettings();
        return 1;
    }
    m_settings = settings;
    m_units = units;
    return 0;
}

int KMaker::AddBEDSETTING() {
    if (!m_layer) return 0;
    // The new bed is added and selected only if the sheet accepts it; otherwise it is destroyed
    // here.
    auto bed = NewDefaultBed(false);
    if (!m_ui || !m_ui->RunBedSheet(bed.get(), 0)) return 0;
    m_layer->Add(std::move(bed));
    m_layer->SetSelBed(m_layer->GetCount() - 1);
    return 1;
}

// The same copy-and-restore pattern for the selected bed's three blocks; page 0 opens the bed page
// and 1 the material page, as the two callers use it.
int KMaker::EditSelectedBed(int page) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (bed == nullptr) return 0;
    const KMBedInfo info = bed->GetBedInfo();
    const KMaterial material = bed->GetMaterial();
    const KPutOutControl switches = bed->GetPutOutControl();
    if (m_ui && m_ui->RunBedSheet(bed, page)) return 1;
    bed->GetBedInfo() = info;
    bed->GetMaterial() = material;
    bed->GetPutOutControl() = switches;
    return 0;
}

int KMaker::EditBEDSETTING() { return EditSelectedBed(0); }
int KMaker::EditMATIALSETTING() { return EditSelectedBed(1); }

int KMaker::EditPATSETTING() {
    if (m_ui) m_ui->RunPieceSetting();
    // Returns 1 even without a UI.
    return 1;
}

int KMaker::EditPATSubtrip() { return m_ui && m_ui->RunStripeDialog() ? 1 : 0; }
int KMaker::LoadFile() { return m_ui && m_ui->RunImportDialog() ? 1 : 0; }
int KMaker::UpdateFile() { return m_ui && m_ui->RunUpdateDialog() ? 1 : 0; }
int KMaker::LoadBackBedFile() { return m_ui && m_ui->RunBackBedDialog() ? 1 : 0; }

int KMaker::LoadDxfFile() {
    if (!m_layer) return 0;
    return LoadDxfMarker(*this, std::string()) != 0 ? 1 : 0;
}

// Null without a selected bed or with printing unusable; the caller must either release the file
// or hand it to the printing service.
IIPrintFile* KMaker::BuildPrintFile(long hdc) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (!bed || !m_printing.IsUsable()) return nullptr;
    return CreateBedPrintFile(m_units, *bed, bed->GetPutOutControl(), hdc,
                              m_printing.GetFontSize(), m_printing.GetFontSizeMin(),
                              m_printing.GetFontFixed());
}

int KMaker::EditPLTSETTING() {
    if (!m_printing.IsUsable()) return 0;
    m_printing.EditPOLT();
    return 1;
}

int KMaker::SavePLTFile(const std::string& path, long hdc) {
    IIPrintFile* file = BuildPrintFile(hdc);
    if (!file) return 0;
    // The file is released whether or not writing succeeded.
    const bool written = WritePLTFile(file, path);
    ReleasePrintFile(file);
    return written ? 1 : 0;
}

int KMaker::PrintPLTFile(long hdc) {
    IIPrintFile* file = BuildPrintFile(hdc);
    if (!file) return 0;
    // Ownership passes to the printing list, and the entry just added is played as its last one.
    m_printing.Add(file);
    m_printing.Play(m_printing.GetCount() - 1);
    return 1;
}

int KMaker::GetPrintHPFilePageNum(long hdc, long width, long height) {
    IIPrintFile* file = BuildPrintFile(hdc);
    if (!file) return 0;
    const long pages = m_printing.GetHPPageNum(file, width, height);
    ReleasePrintFile(file);
    return static_cast<int>(pages);
}

int KMaker::PrintHPFile(long hdc, long width, long height) {
    IIPrintFile* file = BuildPrintFile(hdc);
    if (!file) return 0;
    // Added only so PrintHP can address it by index, then removed at the same index.
    m_printing.Add(file);
    const long last = m_printing.GetCount() - 1;
    m_printing.PrintHP(last, hdc, width, height);
    m_printing.RemoveAt(last);
    return 1;
}

int KMaker::SaveTEMPFile(const std::string& path, long hdc, double scale) {
    // These checks match BuildPrintFile's own, so the file below is not null.
    if (!m_layer || !m_layer->GetSelBed() || !m_printing.IsUsable()) return 0;
    IIPrintFile* file = BuildPrintFile(hdc);
    const bool written = WritePrintFilePolylines(file, path, scale);
    ReleasePrintFile(file);
    return written ? 1 : 0;
}

void KMaker::SetViewRange(int32_t l, int32_t t, int32_t r, int32_t b) {
    m_view[0] = l, m_view[1] = t, m_view[2] = r, m_view[3] = b;
}

void KMaker::GetViewRange(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    l = m_view[0], t = m_view[1], r = m_view[2], b = m_view[3];
}

void KMaker::RemoveAtSelect(int i) {
    if (i >= 0 && i < GetSelectCount()) m_selection.erase(m_selection.begin() + i);
}

// With nothing selected, the 99999/-99999 sentinels stay and false comes back. Each outline's
// rectangle is refreshed before it is read. Outlines (0,0,10,5) and (-3,2,4,8) give (-3,0,10,8).
bool KMaker::GetSelectRect(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const {
    l = t = 99999;
    r = b = -99999;
    if (m_selection.empty()) return false;
    bool first = true;
    for (KMArrange* group : m_selection) {
        for (int i = 0; i < group->GetCount(); ++i) {
            KMOutline& outline = group->GetAt(i)->GetOuterOutline();
            outline._InitRect();
            if (first) {
                l = outline.m_left, t = outline.m_top, r = outline.m_right, b = outline.m_bottom;
                first = false;
            } else {
                l = std::min(l, outline.m_left), t = std::min(t, outline.m_top);
                r = std::max(r, outline.m_right), b = std::max(b, outline.m_bottom);
            }
        }
    }
    return true;
}

void KMaker::ClearDrag() {
    m_dragging.reset();
    m_unite = nullptr;
    m_dragPoint = KIPoint(0, 0);
}

void KMaker::Deselect(const KMArrange* group) {
    // Erase-remove drops every occurrence of the group.
    m_selection.erase(std::remove(m_selection.begin(), m_selection.end(), group),
                      m_selection.end());
}

// Gives the group back to the caller and renumbers the bed's suits. The unite point and the drag
// point are reset, but the dragged group stays.
std::unique_ptr<KMArrange> KMaker::TakeMarkEnding(KMArrange* group) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (bed == nullptr) return nullptr;
    std::unique_ptr<KMArrange> taken = bed->RemoveArrange(group);
    m_unite = nullptr;
    m_dragPoint = KIPoint(0, 0);
    bed->FillSuitN();
    return taken;
}

bool KMaker::PushMarkEnding(std::unique_ptr<KMArrange>& group) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (bed == nullptr || !group) return false;
    // The rectangle and area are recomputed before adding. On success the caller's pointer is left
    // empty and the drag is cleared.
    group->_InitRect();
    group->_InitArea();
    bed->AddArrange(std::move(group));
    ClearDrag();
    bed->FillSuitN();
    return true;
}

// The group takes half1's contents but keeps its own source mark ending. half1 is dropped on
// return, and half2 joins the bed with the same source; any missing argument makes it do nothing.
void KMaker::CutMarkEnding(KMArrange* group, std::unique_ptr<KMArrange> half1,
                           std::unique_ptr<KMArrange> half2) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (bed == nullptr || group == nullptr || !half1 || !half2) return;
    KMMarkEnding* source = group->GetSrcMarkEnding();
    Deselect(half1.get());
    *group = *half1;
    group->SetSrcMarkEnding(source);
    half2->SetSrcMarkEnding(source);
    bed->AddArrange(std::move(half2));
}

void KMaker::CancelMarkEnding(std::unique_ptr<KMArrange> group) {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    // Groups sharing the split group's UUID are collected first, newest first, then deselected and
    // removed, so removal never runs inside the loop over the bed's list.
    if (group && group->IsSplit() && bed != nullptr) {
        std::vector<const KMArrange*> sisters;
        const auto& groups = bed->GetArrange();
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
            if ((*it)->GetUUID() == group->GetUUID()) sisters.push_back(it->get());
        }
        for (const KMArrange* sister : sisters) {
            Deselect(sister);
            bed->RemoveArrange(sister);
        }
    }
    if (group) Deselect(group.get());
    ClearDrag();
}

void KMaker::ClearMark() {
    KMBed* bed = m_layer ? m_layer->GetSelBed() : nullptr;
    if (bed != nullptr) ClearBEDArrangeData(bed);
}

void KMaker::ClearBEDArrangeData(KMBed* bed) {
    if (bed == nullptr || KMAPlayer::IsPlaying()) return;
    m_selection.clear();
    ClearDrag();
    while (!bed->GetArrange().empty()) bed->RemoveArrange(bed->GetArrange().back().get());
}

int KMaker::LoadSettings() {
    std::string unit;
    // An unreadable file returns 0 and leaves settings and units unchanged; the stored unit name
    // picks the current unit.
    if (!msettingfile::Read(msettingfile::DefaultPath(), m_settings, unit)) return 0;
    msettingfile::UseUnitNamed(m_units, unit);
    return 1;
}

int KMaker::SaveSettings() const {
    const KLenUnit* unit = m_units.GetCurrLenUnit();
    // Without a current unit an empty unit name is written.
    return msettingfile::Write(msettingfile::DefaultPath(), m_settings,
                               unit == nullptr ? std::string() : unit->GetUintName())
               ? 1
               : 0;
}

// The static helpers forward to the registered controller. Without one, getters return null, 0 or
// defaults and setters do nothing.
KMaker* KMaker::GetMaker() { return g_maker; }
void KMaker::SetMakerRange(int32_t l, int32_t t, int32_t r, int32_t b) {
    if (g_maker) g_maker->SetViewRange(l, t, r, b);
}
void KMaker::GetMakerRange(int32_t& l, int32_t& t, int32_t& r, int32_t& b) {
    if (g_maker) {
        g_maker->GetViewRange(l, t, r, b);
    } else {
        l = t = r = b = 0;
    }
}
KMLayer* KMaker::GetMakerLayer() { return g_maker ? g_maker->GetLayer() : nullptr; }
KMSystemVariable* KMaker::GetMakerSystemVar() { return g_maker ? g_maker->GetSystemVar() : nullptr; }
KLenUnitTable* KMaker::GetMakerLenUnitTable() {
    return g_maker ? g_maker->GetLenUnitTable() : nullptr;
}
KUndoManage* KMaker::GetMakerUndoManage() { return g_maker ? g_maker->GetUndoManage() : nullptr; }
void KMaker::SetMakerUndoManage(KUndoManage* undo) {
    if (g_maker) g_maker->SetUndoManage(undo);
}
KMArrange* KMaker::GetMakerDraging() { return g_maker ? g_maker->GetDraging() : nullptr; }
void KMaker::SetMakerDraging(std::unique_ptr<KMArrange> group) {
    if (g_maker) g_maker->SetDraging(std::move(group));
}
KIPoint KMaker::GetMakerDragingPoint() { return g_maker ? g_maker->GetDragingPoint() : KIPoint(); }
void KMaker::SetMakerDragingPoint(const KIPoint& point) {
    if (g_maker) g_maker->SetDragingPoint(point);
}
KMPoint* KMaker::GetMakerUnite() { return g_maker ? g_maker->GetUnite() : nullptr; }
void KMaker::SetMakerUnite(KMPoint* unite) {
    if (g_maker) g_maker->SetUnite(unite);
}
KStripeTypeEum KMaker::GetVStripType() { return g_maker ? g_maker->_GetVStripType() : kStripeAny; }
void KMaker::SetVStripType(KStripeTypeEum type) {
    if (g_maker) g_maker->_SetVStripType(type);
}
void KMaker::SetAlphaDraw(int alpha) {
    if (g_maker) g_maker->SetAlphaDrawFlag(alpha);
}
int KMaker::GetAlphaDraw() { return g_maker ? g_maker->GetAlphaDrawFlag() : 0; }
KFillBlender* KMaker::GetActiveFillBlender() {
    // The blender is handed out only while alpha drawing is on.
    return g_maker && g_maker->m_alphaDraw != 0 ? g_maker->m_fillBlender.get() : nullptr;
}
int KMaker::LoadSYSSETTING() { return g_maker ? g_maker->LoadSettings() : 1; }
int KMaker::SaveSYSSETTING() { return g_maker ? g_maker->SaveSettings() : 1; }

void KMaker::MoveMarkEnding(double dx, double dy) {
    // Ignored while dragging. The offsets are scaled by 1000 and truncated: dx 1.2345 moves by
    // 1234.
    if (g_maker == nullptr || g_maker->m_dragging) return;
    const int32_t ux = KIPoint::Trunc(dx * 1000);
    const int32_t uy = KIPoint::Trunc(dy * 1000);
    for (KMArrange* group : g_maker->m_selection) group->_Move(ux, uy);
}

void KMaker::RevLRMarkEnding() {
    if (g_maker == nullptr || g_maker->m_dragging || GetMakerLayer() == nullptr ||
        GetMakerLayer()->GetSelBed() == nullptr) {
        return;
    }
    int32_t l = 0, t = 0, r = 0, b = 0;
    if (!g_maker->GetSelectRect(l, t, r, b)) return;
    // The sum is taken in 64 bits so large coordinates cannot overflow: l -100 and r 300 give 100.
    const int32_t c = static_cast<int32_t>((int64_t{l} + r) / 2);
    for (KMArrange* group : g_maker->m_selection) {
        group->_RevLR(c);
        group->UpdateStateUD();
    }
}

void KMaker::RevUDMarkEnding() {
    if (g_maker == nullptr || g_maker->m_dragging || GetMakerLayer() == nullptr ||
        GetMakerLayer()->GetSelBed() == nullptr) {
        return;
    }
    int32_t l = 0, t = 0, r = 0, b = 0;
    if (!g_maker->GetSelectRect(l, t, r, b)) return;
    // The same centre taken vertically, from top and bottom.
    const int32_t c = static_cast<int32_t>((int64_t{t} + b) / 2);
    for (KMArrange* group : g_maker->m_selection) {
        group->_RevUD(c);
        group->UpdateStateLR();
    }
}

// Unlike moving and mirroring, rotation still runs while a group is being dragged.
void KMaker::RotateMarkEnding(double angle) {
    if (g_maker == nullptr || GetMakerLayer() == nullptr || GetMakerLayer()->GetSelBed() == nullptr) {
        return;
    }
    int32_t l = 0, t = 0, r = 0, b = 0;
    if (!g_maker->GetSelectRect(l, t, r, b)) return;
    const int32_t cx = static_cast<int32_t>((int64_t{l} + r) / 2);
    const int32_t cy = static_cast<int32_t>((int64_t{t} + b) / 2);
    for (KMArrange* group : g_maker->m_selection) {
        // The local angle is read before _Rotate changes the group.
        const double local = group->GetLocalRotateA(cx, cy, angle);
        group->_Rotate(cx, cy, angle);
        group->UpdateStateRotate(local);
        group->_InitArea();
    }
}

namespace {

// The expansion factors of the selected bed's fabric; false without a bed or
// without shrinkage.
bool SelectedBedFactors(double& fx, double& fy) {
    const KMBed* bed = KMaker::GetMakerLayer() ? KMaker::GetMakerLayer()->GetSelBed() : nullptr;
    if (bed == nullptr) return false;
    double rx = 0, ry = 0;
    bed->GetMaterial().GetMatRatio(rx, ry);
    // Both ratios zero means no shrinkage: the factors are left as they were and callers keep
    // their point.
    if (rx == 0 && ry == 0) return false;
    GetShrinkFactor(fx, fy, rx, ry);
    return true;
}

}  // namespace

void KMaker::ShrinkPoint(double& x, double& y, double ox, double oy) {
    double fx = 0, fy = 0;
    // The point is changed only when the selected bed has shrinkage factors, scaled about the
    // origin (ox, oy).
    if (SelectedBedFactors(fx, fy)) ApplyShrink(x, y, ox, oy, fx, fy);
}

void KMaker::ReverseShrinkPoint(double& x, double& y, double ox, double oy) {
    double fx = 0, fy = 0;
    // Undoes ShrinkPoint with the same factors and origin; without factors the point stays.
    if (SelectedBedFactors(fx, fy)) RemoveShrink(x, y, ox, oy, fx, fy);
}
