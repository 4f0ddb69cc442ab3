/*
 * Free helpers the marker tools call for unit conversion, undo snapshots, change notification and
 * whole-selection edits. Each works through the controller and view it is given and keeps no state
 * of its own.
 */
#include "marker/tools/kmselectionsteps.h"

#include <algorithm>
#include <vector>

#include "core/draw/integer/kipoint.h"
#include "core/model/registry/kundomanage.h"
#include "marker/model/geometry/kmcoords.h"
#include "marker/model/maker/kcommand.h"
#include "marker/model/maker/kmaker.h"
#include "marker/view/kmscrollview.h"

int32_t MarkerUnits(double millimetres) { return KIPoint::Trunc(millimetres * kmcoords::kUnitsPerMillimetre); }

void RecordSnapshot(KMaker& maker) {
    if (KUndoManage* undo = maker.GetUndoManage()) undo->_AddTail();
}

void NoteMarkerChanged(KMScrollView& view) {
    view.SetModified();
    KCommand::SendCommand(KMScrollView::kCmdPlacementsChanged, 0);
}

void SelectAllGroups(KMaker& maker, const KMBed& bed) {
    maker.RemoveSelectAll();
    for (const auto& group : bed.GetArrange()) maker.AddSelect(group.get());
}

void DeleteSelectedGroups(KMaker& maker, KMScrollView& view) {
    if (maker.GetSelectCount() == 0) return;
    RecordSnapshot(maker);
    std::vector<double> seen;
    // Walks the selection from the end, so removing index i leaves the lower indices valid. Among
    // split groups sharing a UUID, only the last one listed stays selected.
    for (int i = maker.GetSelectCount() - 1; i >= 0; --i) {
        const KMArrange* group = maker.GetSelectAt(i);
        if (!group->IsSplit()) continue;
        if (std::find(seen.begin(), seen.end(), group->GetUUID()) != seen.end()) {
            maker.RemoveAtSelect(i);
        } else {
            seen.push_back(group->GetUUID());
        }
    }
    // The selection is copied before it is emptied, because the loop then takes each chosen group
    // off the bed and frees it.
    const std::vector<KMArrange*> chosen = maker.GetSelectA();
    maker.RemoveSelectAll();
    for (KMArrange* group : chosen) maker.CancelMarkEnding(maker.TakeMarkEnding(group));
    NoteMarkerChanged(view);
}

int32_t GhostOffset(double a, double b) { return KIPoint::Trunc(b * kmcoords::kUnitsPerMillimetre - a * kmcoords::kUnitsPerMillimetre); }
