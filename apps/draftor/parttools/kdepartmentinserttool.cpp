/*
 * Inserts a part file into the current frame as a tool. Enter loads the file into a throwaway
 * layer only to read the part's box. A dotted copy of that box then follows the mouse. The click
 * loads the file again into the document's top layer and current frame, and moves only the newly
 * added objects by the offset from the box centre to the mouse. Sizes the part's formulas need are
 * then taken from the part's own size table, and names that are still missing are reported.
 */
#include "apps/draftor/parttools/kdepartmentinserttool.h"

#include <memory>
#include <new>
#include <unordered_set>
#include <vector>

#include "apps/draftor/app/draftortitles.h"
#include "apps/draftor/document/draftordoc.h"
#include "apps/draftor/parttools/kpartsizemerge.h"
#include "core/draw/kdc.h"
#include "core/model/base/kreaddata.h"
#include "core/model/registry/kdatalib.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/kdata.h"
#include "core/model/values/kdatastringfinder.h"
#include "core/model/values/ksimpledataindex.h"
#include "drafttools/base/kpreviewpen.h"
#include "frame/document/kdocument.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kdepartment.h"
#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "platform/file/kfile.h"
#include "platform/ui/kcommandguard.h"
#include "platform/ui/kprompt.h"

namespace {
void RebuildSimpleData() {
    if (KDataLib* library = KGlobalData::GetSysDataLib()) {
        library->CreateSimpleDataList();
    }
}

// Loads the part into the layer's frame with its own size table; a failed
// load leaves them as they were.
bool LoadPart(KFile& file, KLayer* layer, KFrame* frame, KSizeTable& sizes) {
    KDepartment part;
    part.SetDepartmentType(KDepartment::kFrameType);
    part.SetLayer(layer);
    part.SetFrame(frame);
    part.SetSizeTable(&sizes);
    try {
        // LoadDepartment signals success with 1. Any other result, and any exception other than
        // out-of-memory, counts as a failed load.
        return part.LoadDepartment(&file) == 1;
    } catch (const std::bad_alloc&) {
        throw;  // not the file's fault: the command's guard says so
    } catch (...) {
        return false;
    }
}

// The names the data frame's formulas use that no simple-data entry has,
// each once, in the order first found.
std::vector<std::string> MissingNames(const KFrame* data) {
    std::vector<std::string> missing;
    std::unordered_set<std::string> seen;
    const KSimpleDataIndex* index = KGlobalData::GetSimpleDataIndex();
    for (int i = 0; data && i < data->GetDataCount(); ++i) {
        const KData* value = data->GetAtData(i);
        if (!value) {
            continue;
        }
        KDataStringFinder finder(value->GetData());
        // The finder is read until it returns an empty name. The set's insert result skips
        // repeated names. With no index at all, every name counts as missing.
        for (std::string name = finder.FindFirstKeyString(); !name.empty(); name = finder.FindNextString()) {
            if ((!index || !index->Find(name)) && seen.insert(name).second) {
                missing.push_back(name);
            }
        }
    }
    return missing;
}
}  // namespace

KDepartmentInsertTool::KDepartmentInsertTool(KDocument* document, KScrollView* view)
    : KBaseTool(document, view) {}

KDepartmentInsertTool::~KDepartmentInsertTool() = default;

void KDepartmentInsertTool::GetRect(double& l, double& t, double& r, double& b) const {
    l = m_left;
    t = m_top;
    r = m_right;
    b = m_bottom;
}

bool KDepartmentInsertTool::HasRect() const {
    // Width or height alone is enough, so a part whose box is a vertical line, with l = r = 10 and
    // t = 0, b = 50, still counts.
    return m_right > m_left || m_bottom > m_top;
}

void KDepartmentInsertTool::ClearRect() {
    m_left = m_top = m_right = m_bottom = 0;
}

void KDepartmentInsertTool::Enter() {
    ClearRect();
    m_mouse = KPoint(0, 0);
    KFile file;
    // SetPath must come before Enter. An empty path or a file that cannot be opened leaves the box
    // empty, and the tool hands on at once.
    if (!m_path.empty() && file.Open(m_path)) {
        KLayer layer;
        // Measuring happens in a local layer with one selected frame, so the document is never
        // touched; all of it is destroyed when Enter returns.
        layer.AddFrame(std::make_unique<KFrame>());
        KFrame* frame = layer.GetAtFrame(0);
        layer.SetSelFrame(frame);
        KSizeTable sizes;
        if (LoadPart(file, &layer, frame, sizes) && layer.GetFrameCount() > 0) {
            layer.GetAtFrame(0)->Rect(m_left, m_top, m_right, m_bottom);
        }
    }
    if (!HasRect()) {
        ClearRect();
        KScrollView::GoForwardTool();
    }
}

void KDepartmentInsertTool::Exit() {
    m_path.clear();
    ClearRect();
    m_mouse = KPoint(0, 0);
    Refresh(1);
}

void KDepartmentInsertTool::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    if (!IsUsable()) {
        return;
    }
    const KPoint local = ToFrame(world);
    // Without a box the position is never stored, so HasMouse stays false and a click inserts
    // nothing.
    if (HasRect()) {
        m_mouse = local;
        Refresh(0);
    }
}

void KDepartmentInsertTool::OnDraw(KDC* dc) {
    KFrame* frame = KDocument::GetCurrFrame();
    // A mouse at exactly (0, 0) counts as no position, so nothing is drawn there.
    if (!IsUsable() || !frame || !HasRect() || !HasMouse()) {
        return;
    }
    KPreviewPen pen(dc, frame, KPen::kDot);
    // The box is shifted so that its centre sits on the mouse. A box of 0..100 by 0..40 with the
    // mouse at (300, 200) is drawn at 250..350 by 180..220.
    const double dx = m_mouse.x - (m_left + m_right) / 2;
    const double dy = m_mouse.y - (m_top + m_bottom) / 2;
    const double l = m_left + dx, t = m_top + dy, r = m_right + dx, b = m_bottom + dy;
    dc->DrawLine(l, t, r, t, 0, 0);
    dc->DrawLine(r, t, r, b, 0, 0);
    dc->DrawLine(r, b, l, b, 0, 0);
    dc->DrawLine(l, b, l, t, 0, 0);
}

void KDepartmentInsertTool::OnLButtonDown(unsigned, KDevicePoint, KPoint) {
    if (!IsUsable()) {
        return;
    }
    // The part goes where the rectangle was last shown, not where the click is.
    if (HasRect() && HasMouse()) {
        DraftorDoc* document = DraftorDoc::GetCurrentDoc();
        // The guard's watch comes from the current document, or is a Rollback when there is none.
        // Whether or not Place runs, the tool then hands on.
        KCommandGuard(DraftorTitles::kAppTitle,
                      [document] { return document ? document->WatchCommand() : KCommandGuard::Rollback(); })
            .Run([this] { Place(); });
    }
    KScrollView::GoForwardTool();
}

void KDepartmentInsertTool::Place() {
    KFile file;
    KLayer* layer = KDocument::GetTopLayer();
    KFrame* frame = KDocument::GetCurrFrame();
    if (!layer || !frame || !file.Open(m_path)) {
        return;
    }
    // Objects already in the frame are recorded first, so that after the load only the new objects
    // are moved.
    KReadData before;
    frame->Collect(&before);
    const double dx = m_mouse.x - (m_left + m_right) / 2;
    const double dy = m_mouse.y - (m_top + m_bottom) / 2;
    // The undo step is opened before loading so that it covers every change the insert makes.
    KUndoManage::AddTail();
    KSizeTable partSizes;
    if (!LoadPart(file, layer, frame, partSizes)) {
        // Nothing was inserted: no undo step for it.
        KUndoManage::DropTail();
        KPrompt::Message(DraftorDoc::kDamaged, DraftorTitles::kAppTitle);
        return;
    }
    // The simple data is rebuilt here so MissingNames checks an index that already holds what the
    // part brought. It is rebuilt again after the size merge.
    RebuildSimpleData();
    KReadData after;
    frame->Collect(&after);
    for (int i = 0; i < after.GetObjectSize(); ++i) {
        KObject* object = after.GetAtObject(i);
        if (object && before.FindObject(object) < 0) {
            // Every new object is shifted by the same offset the preview used.
            object->Move(dx, dy);
        }
    }

    std::vector<std::string> missing = MissingNames(layer->GetDataFrame());
    if (KSizeTable* sizes = KGlobalData::GetSysSizeTable()) {
        // MergePartSizes hands back only the names it could not supply from the part's size table.
        missing = MergePartSizes(*sizes, partSizes, std::move(missing));
    }
    RebuildSimpleData();
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) {
            names += "'" + name + "'  ";
        }
        std::string text = kMissingNames;
        // Each name is quoted and followed by two spaces, so the names a and b become 'a'  'b'  .
        text.replace(text.find("%s"), 2, names);
        KPrompt::Message(text, DraftorTitles::kAppTitle);
    }
    if (KDocument* document = GetDocument()) {
        document->SetModifiedFlag(1);
    }
    Refresh(1);
}
