/*
 * Carries out the non-template halves of annotation selection and deletion. These are mirroring a
 * tool's picks into the document's selection, spotting a repeated one-entry mark line, and cutting
 * a chain part between two points. They also cover the prompt, undo, delete and notify steps of
 * removing selected annotations. The header's template calls AskToDeleteAnnotations, empties the
 * tool's list, then calls DeleteAnnotationsNow. FinishAnnotationChange and SendSelectionChanged
 * both send SelectionChanged and repaint fully; only the first marks the document modified.
 */
#include "drafttools/piece/kannotationselection.h"

#include "core/view/kviewcore.h"
#include "drafttools/base/kbasetool.h"
#include "frame/command/kcommand.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"
#include "platform/ui/kprompt.h"

bool IsToggleClick(unsigned flags) {
    return (flags & (KViewCore::kFlagShift | KViewCore::kFlagControl)) != 0;
}

void SelectInDocument(KObject* item, bool toggle) {
    // The first equal entry decides. With toggle it is removed; without toggle nothing changes.
    // The item is added only when no entry matches.
    for (int i = 0; i < KDocument::GetSelObjectCount(); ++i) {
        if (KDocument::GetAtSelObject(i) == item) {
            if (toggle) {
                KDocument::RemoveAtSelObject(i);
            }
            return;
        }
    }
    KDocument::AddSelObject(item);
}

void ClearDocumentSelection() { KDocument::RemoveAllSelObject(); }

void AddToDocumentSelection(KObject* item) { KDocument::AddSelObject(item); }

void DeleteAnnotation(KPattern& piece, const KObject* item) {
    piece.GetPatternData().RemoveAtData(item);
}

int IsDuplicateFlagLine(KPattern* piece, KFlagLineData* line) {
    // Only one-entry lines are compared. Anything else, or a null argument, counts as not
    // repeated.
    if (!piece || !line || line->GetEntryCount() != 1) {
        return 0;
    }
    const KObject* object = line->GetEntryObject(0);
    const KPoint* start = line->GetEntryStart(0);
    const KPoint* end = line->GetEntryEnd(0);
    const KPatternData& data = piece->GetPatternData();
    for (int i = 0; i < data.GetFlagLineDataCount(); ++i) {
        const KFlagLineData* other = data.GetAtFlagLineData(i);
        // The line itself is skipped, so it may already sit in the piece's list when tested.
        if (other == line || other->GetEntryCount() != 1 || other->GetEntryObject(0) != object) {
            continue;
        }
        const KPoint* a = other->GetEntryStart(0);
        const KPoint* b = other->GetEntryEnd(0);
        // Endpoints are compared by pointer, in both orders.
        if ((a == start && b == end) || (a == end && b == start)) {
            return 1;
        }
    }
    return 0;
}

void FinishAnnotationChange(KBaseTool& tool) {
    if (KDocument* document = tool.GetDocument()) {
        document->SetModifiedFlag(1);
    }
    KCommand::SendCommand(SelectionChanged);
    tool.Refresh(1);
}

KPolyline PartBetween(const KVertexChain& chain, const KPoint& from, const KPoint& to) {
    KPolyline part;
    // A zero return clears any vertices written, so callers test for an empty polyline.
    if (chain.InterceptPolyline(from.x, from.y, to.x, to.y, part.m_x, part.m_y) == 0) {
        part.m_x.clear();
        part.m_y.clear();
    }
    return part;
}

int AskToDeleteAnnotations(KBaseTool& tool, bool anySelected, const char* question,
                           KPattern*& piece) {
    // piece is reset first so callers can test it alone. A declined or skipped prompt still
    // returns 1.
    piece = nullptr;
    auto* current = dynamic_cast<KPattern*>(KDocument::GetCurrFrame());
    if (!current) {
        return 0;
    }
    if (tool.IsUsable() && anySelected && KPrompt::Ask(question, "删除")) {
        piece = current;
    }
    return 1;
}

void DeleteAnnotationsNow(KBaseTool& tool, KPattern& piece, const std::vector<KObject*>& doomed) {
    // Undo state is saved before the selection is cleared or anything is deleted.
    tool.AutoUndoSave();
    ClearDocumentSelection();
    DeleteAnnotations(piece, doomed);
    FinishAnnotationChange(tool);
}

void SendSelectionChanged(KBaseTool& tool) {
    KCommand::SendCommand(SelectionChanged);
    tool.Refresh(1);
}
