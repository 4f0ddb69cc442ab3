/*
 * Helpers shared by the dart and pleat tools. They attach darts, pleats, notches and inner marks
 * to a piece's pattern data and compute them, and they pick, select, delete and preview folds.
 * Each Add function hands ownership of the new object to the pattern data, keeps only a raw
 * pointer, and calls Create once the object is stored. The selection helpers change the document
 * selection, send SelectionChanged and repaint the given tool.
 */
#include "drafttools/spread/kfoldmarks.h"

#include <type_traits>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "drafttools/base/kbasetool.h"
#include "drafttools/base/ktooledit.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpleatedata.h"
#include "pattern/model/kplydata.h"
#include "platform/ui/kprompt.h"

namespace {

constexpr unsigned kCursorCurve = 4004;
constexpr unsigned kCursorPleat = 4018;
constexpr unsigned kCursorDart = 4019;
constexpr int kFoldMarkTolerance = 4;

// One body serves darts and pleats. if constexpr picks the pattern-data list at compile time, so
// only the branch for the given Fold type is compiled.
template <class Fold>
Fold* AddFold(KPattern* piece, std::unique_ptr<Fold> fold, int kind,
              const std::vector<KObject*>& elements) {
    fold->SetKind(kind);
    for (KObject* element : elements) {
        fold->AddElement(element);
    }
    // The raw pointer is taken before the move, because fold is empty once the pattern data owns
    // it. Create then runs on the stored object.
    Fold* kept = fold.get();
    if constexpr (std::is_same_v<Fold, KPleateData>) {
        piece->GetPatternData().AddPleateData(std::move(fold));
    } else {
        piece->GetPatternData().AddPlyData(std::move(fold));
    }
    kept->Create();
    return kept;
}

}  // namespace

KPleateData* AddDart(KPattern* piece, int kind, const std::vector<KObject*>& elements) {
    return AddFold(piece, std::make_unique<KPleateData>(), kind, elements);
}

KPlyData* AddPleat(KPattern* piece, int kind, const std::vector<KObject*>& elements) {
    return AddFold(piece, std::make_unique<KPlyData>(), kind, elements);
}

void AddOuterNotch(KPattern* piece, std::unique_ptr<KOuterFlag> notch) {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    // Without a system setting, the notch type falls back to 0. AddInnerMark does the same for the
    // mark type.
    notch->InitFlagType(setting ? setting->OuterNotchType : 0);
    KOuterFlag* kept = notch.get();
    piece->GetPatternData().AddOuterFlagData(std::move(notch));
    kept->Create();
}

void AddInnerMark(KPattern* piece, KPoint* point) {
    const KSystemSetting* setting = KGlobalData::GetSystemSetting();
    auto mark = std::make_unique<KInnerFlag>(point);
    mark->InitFlagType(setting ? setting->InnerMarkType : 0);
    KInnerFlag* kept = mark.get();
    piece->GetPatternData().AddInnerFlagData(std::move(mark));
    kept->Create();
}

bool SelectFoldAt(KBaseTool& tool, KDC* dc, KPattern* piece, double x, double y) {
    // The dart search runs first, and the pleat search runs only when no dart is hit. A null piece
    // finds no fold.
    KObject* fold = piece ? static_cast<KObject*>(piece->FindPleate(dc, x, y, kFoldMarkTolerance)) : nullptr;
    if (piece && !fold) {
        fold = piece->FindPly(dc, x, y, kFoldMarkTolerance);
    }
    if (!fold) {
        return false;
    }
    KDocument::SetSelObject(fold);
    KCommand::SendCommand(SelectionChanged);
    tool.Refresh(1);
    return true;
}

int SelectAllFolds(KBaseTool& tool, bool pleats) {
    KPattern* piece = CurrentPieceWithOutline();
    if (!piece) {
        return 0;
    }
    // The earlier selection is dropped first, so only folds remain selected. With no folds, the
    // selection ends empty but the change is still announced.
    KDocument::RemoveAllSelObject();
    const KPatternData& marks = piece->GetPatternData();
    // pleats true walks the ply data; false walks the pleate data.
    const int count = pleats ? marks.GetPlyDataCount() : marks.GetPleateDataCount();
    for (int i = 0; i < count; ++i) {
        KDocument::AddSelObject(pleats ? static_cast<KObject*>(marks.GetAtPlyData(i))
                                       : marks.GetAtPleateData(i));
    }
    KCommand::SendCommand(SelectionChanged);
    tool.Refresh(1);
    return 1;
}

int DeleteSelectedFolds(KBaseTool& tool, bool pleatsToo) {
    auto* piece = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!piece) {
        return 0;
    }
    // An empty selection or a declined prompt returns 1 without opening an edit, unlike the 0
    // returned off a piece.
    if (KDocument::GetSelObjectCount() == 0 || !KPrompt::Ask("是否删除选择省褶?", "删除")) {
        return 1;
    }
    KToolEdit edit(tool);
    KPatternData& marks = piece->GetPatternData();
    // Each selected object is looked up as a dart first, then as a pleat when pleatsToo is set.
    // Objects that match neither are left in the pattern data.
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        KObject* selected = KDocument::GetAtSelObject(i);
        const int dart = marks.FindPleateData(dynamic_cast<KPleateData*>(selected));
        if (dart >= 0) {
            marks.RemoveAtPleateData(dart);
            continue;
        }
        const int pleat = pleatsToo ? marks.FindPlyData(dynamic_cast<KPlyData*>(selected)) : -1;
        if (pleat >= 0) {
            marks.RemoveAtPlyData(pleat);
        }
    }
    // The selection is cleared because it may still name the removed folds.
    KDocument::RemoveAllSelObject();
    edit.Done({ObjectDeleted, SelectionChanged});
    return 1;
}

unsigned SetFoldCursor(KDC* dc, KPattern* piece, double x, double y, bool curves) {
    unsigned icon = KBaseTool::kCursorNothing;
    // The order sets the priority: point, then curve, then dart, then pleat. For example, a point
    // lying on a dart's lines shows the point cursor.
    if (piece->FindObject(dc, x, y, KFrame::kFindPoint, nullptr)) {
        icon = KBaseTool::kCursorPoint;
    } else if (curves && piece->FindObject(dc, x, y, KFrame::kFindPolyline, nullptr)) {
        icon = kCursorCurve;
    } else if (piece->FindPleate(dc, x, y, kFoldMarkTolerance)) {
        icon = kCursorDart;
    } else if (piece->FindPly(dc, x, y, kFoldMarkTolerance)) {
        icon = kCursorPleat;
    }
    return KBaseTool::SetIconCursor(icon);
}

void ClearSelection(KBaseTool& tool) {
    // Nothing is announced or repainted when nothing was selected.
    if (KDocument::GetSelObjectCount() > 0) {
        KDocument::RemoveAllSelObject();
        KCommand::SendCommand(SelectionChanged);
        tool.Refresh(1);
    }
}

void FillHatched(KDC* dc, const double* xs, const double* ys, int n) {
    KBrush hatch;
    hatch.style = KBrush::kHatched;
    hatch.color = 0;
    hatch.hatch = KBrush::kForwardDiagonal;
    dc->FillPolygon(xs, ys, n, &hatch, 2);
}
