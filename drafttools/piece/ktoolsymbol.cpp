/*
 * Places, selects, edits and aligns shape-library symbols on the points of the current piece,
 * keeping the selected ones in m_selection beside the document's selection. A left click first
 * looks for a symbol near the cursor, then for a point. On a point it selects the chosen shape
 * already there, or adds a new symbol through AddAnnotation. A double click on a selected symbol
 * edits the whole selection. Elsewhere a double click aligns the selection with a ruled line or
 * curve under the cursor, and each symbol is then rebuilt by Create.
 */
#include "drafttools/piece/ktoolsymbol.h"

#include <memory>
#include <string>

#include "core/draw/shape/kishape.h"
#include "core/draw/shape/kshapetable.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/klinesource.h"
#include "drafttools/base/kpreviewpen.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "frame/ui/kuiservice.h"
#include "frame/view/kscrollview.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "pattern/model/ksymboldata.h"

KToolSymbol::KToolSymbol(KDocument* document, KScrollView* view)
    : KAnnotationTool(document, view) {}

KToolSymbol::~KToolSymbol() = default;

void KToolSymbol::ClearAll() {
    m_selection.clear();
    ClearDocumentSelection();
    KCommand::SendCommand(SelectionChanged);
}

void KToolSymbol::Enter() { ClearAll(); }

void KToolSymbol::Exit() {
    if (!IsUsable()) {
        return;
    }
    ClearAll();
    Refresh(1);
}

KSymbolData* KToolSymbol::SymbolAt(KPattern* piece, const KPoint* anchor,
                                   const std::string& name) {
    // Anchors are compared by pointer, so only a symbol on this very point object matches, not one
    // on another point at the same place; the first match in list order wins.
    for (const auto& symbol : piece->GetPatternData().GetSymbolDataA()) {
        if (symbol->GetAnchor() == anchor && symbol->GetShapeName() == name) {
            return symbol.get();
        }
    }
    return nullptr;
}

void KToolSymbol::OnLButtonDown(unsigned flags, KDevicePoint, KPoint world) {
    KPoint local;
    if (!BeginClick(world, local)) {
        return;
    }
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    // A symbol within kAnnotationTolerance of the click wins over the point beneath it, so
    // clicking a placed symbol selects it rather than adding another.
    if (KSymbolData* symbol = piece->FindSymbolData(dc, world.x, world.y, kAnnotationTolerance)) {
        PressOnAnnotation(symbol, flags);
        return;
    }
    auto* point =
        KPoint::Cast(piece->FindObject(dc, world.x, world.y, KFrame::kFindPoint, nullptr));
    const KShapeTable* shapes = KGlobalData::GetShapeTable();
    const KIShape* shape = shapes ? shapes->GetAtShape(shapes->GetCurSel()) : nullptr;
    if (!point || !shape) {
        return;
    }
    const std::string name = shape->GetName();
    // A point already carrying the chosen shape has that symbol selected, so repeated clicks do
    // not add the same shape twice.
    if (KSymbolData* placed = SymbolAt(piece, point, name)) {
        PressOnAnnotation(placed, flags);
        return;
    }
    auto symbol = std::make_unique<KSymbolData>();
    symbol->SetShapeName(name);
    symbol->SetAnchor(point);
    symbol->SetSize(shapes->GetShapeSize());
    AddAnnotation(*piece, std::move(symbol), &KPatternData::AddSymbolData);
}

void KToolSymbol::OnMouseMove(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    if (piece->FindSymbolData(dc, world.x, world.y, kAnnotationTolerance)) {
        SetIconCursor(kCursorAnnotation);
    } else {
        SetIconCursor(dc, world.x, world.y, piece,
                      KFrame::kFindPoint | KFrame::kFindLine | KFrame::kFindPolyline, nullptr);
    }
}

void KToolSymbol::OnRButtonDown(unsigned, KDevicePoint, KPoint) {
    if (IsUsable()) {
        DropPicksOrSelection();
    }
}

void KToolSymbol::EditSelected(KSymbolData* symbol) {
    // The dialog edits the clicked symbol itself and is told whether several are selected; Cancel
    // changes no symbol.
    if (!KUiService::Current().EditSymbols(*symbol, m_selection.size() > 1)) {
        return;
    }
    // The clicked symbol is also in m_selection, and every selected one copies size, offset,
    // rotation and cut flag from it. With three selected and a rotation of 30 entered, all three
    // get 30 and lose their line or curve alignment.
    for (KSymbolData* each : m_selection) {
        each->SetSize(symbol->GetSize());
        each->SetOffset(symbol->GetOffsetX(), symbol->GetOffsetY());
        each->SetRotation(symbol->GetRotation());
        each->SetCutFlag(symbol->GetCutFlag());
        if (each->GetRotation() != 0) {
            // An angle of its own frees it from the line or curve.
            each->SetDirectionPoints(nullptr, nullptr);
            each->SetGuideLine(nullptr);
        }
        each->Create();
    }
    m_pDocument->SetModifiedFlag(1);
    KCommand::SendCommand(SelectionChanged);
}

bool KToolSymbol::AlignSelected(KObject* towards) {
    const KSource* rule = towards ? towards->GetSource() : nullptr;
    const long id = rule ? rule->GetSourceID() : 0;
    auto* curve = dynamic_cast<KPolyline*>(towards);
    // Accepted targets are an object ruled by a straight-line rule, or a polyline ruled by a curve
    // rule; a null or unruled target gives id 0 and is refused.
    if (id != KLineSource::kSourceID && !(id == KCurveSource::kSourceID && curve)) {
        return false;
    }
    const auto* line = dynamic_cast<const KLineSource*>(rule);
    // A line sets its head and tail as direction points and drops any guide curve; a curve becomes
    // the guide and the direction points go, so a symbol keeps one kind of alignment.
    for (KSymbolData* each : m_selection) {
        if (line) {
            each->SetDirectionPoints(line->GetHeadPoint(), line->GetTailPoint());
            each->SetGuideLine(nullptr);
        } else {
            each->SetDirectionPoints(nullptr, nullptr);
            each->SetGuideLine(curve);
        }
        each->Create();
    }
    // True is returned for any accepted target, even with nothing selected; only the modified flag
    // waits for symbols.
    if (!m_selection.empty()) {
        m_pDocument->SetModifiedFlag(1);
    }
    return true;
}

void KToolSymbol::OnLButtonDblClk(unsigned, KDevicePoint, KPoint world) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece) {
        return;
    }
    KDC* dc = m_pView->GetKDC();
    KSymbolData* symbol = piece->FindSymbolData(dc, world.x, world.y, kAnnotationTolerance);
    // A double click on an unselected symbol is treated like one beside it: the selection is
    // aligned to a line or polyline found there, if any.
    if (symbol && FindPtrIndex(m_selection, symbol) >= 0) {
        EditSelected(symbol);
    } else if (!AlignSelected(piece->FindObject(dc, world.x, world.y,
                                                KFrame::kFindLine | KFrame::kFindPolyline,
                                                nullptr))) {
        return;
    }
    Refresh(1);
}

int KToolSymbol::Delete() {
    return DeleteSelectedAnnotations(*this, m_selection, "是否删除选择符号?");
}

int KToolSymbol::SelectAll() {
    return SelectEvery(&KPatternData::GetSymbolDataA, true);
}

void KToolSymbol::OnDraw(KDC* dc) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!IsUsable() || !piece || m_selection.empty()) {
        return;
    }
    KPreviewPen pen(dc, piece);
    for (const KSymbolData* symbol : m_selection) {
        symbol->Draw(dc);
    }
}
