#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drafttools/base/kbasetool.h"
#include "drafttools/base/kpicklist.h"
#include "drafttools/piece/kannotationselection.h"
#include "drafttools/piece/kpiecetoolframe.h"
#include "frame/document/kdocument.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterndata.h"

// What the tools that place one kind of annotation on a piece share: the
// picks of the annotation being placed, the list of selected ones beside the
// document's selection, and the steps every such tool takes the same way.
template <class Annotation>
class KAnnotationTool : public KBaseTool {
public:
    using KBaseTool::KBaseTool;

    // 0 with a current frame and anything picked or selected.
    int IsIdeal() override {
        return KDocument::GetCurrFrame() && (!m_picks.IsEmpty() || !m_selection.empty()) ? 0 : 1;
    }

    const std::vector<Annotation*>& GetSelection() const { return m_selection; }
    int GetPickCount() const { return m_picks.Count(); }

protected:
    // The piece's list of this kind, and how one joins it.
    using Adder = void (KPatternData::*)(std::unique_ptr<Annotation>);

    KPickList m_picks;
    std::vector<Annotation*> m_selection;

    // The picks dropped and the view repainted.
    void DropPicks() {
        m_picks.Clear(KDocument::GetDataFrame());
        Refresh(1);
    }
    // A right press: what is being placed is dropped, else the selection.
    void DropPicksOrSelection() {
        if (!m_picks.IsEmpty()) {
            DropPicks();
        } else {
            DropAnnotationSelection(*this, m_selection);
        }
    }
    // The rubber band follows the mouse while something is being placed.
    void FollowMouse(const KPoint& world) {
        if (!m_picks.IsEmpty()) {
            const KPoint local = ToFrame(world);
            m_picks.MoveRubberBand(local.x, local.y);
            Refresh(0);
        }
    }
    // One undo step adds the new annotation to the piece, builds it and
    // selects it.
    void AddAnnotation(KPattern& piece, std::unique_ptr<Annotation> annotation, Adder add) {
        AutoUndoSave();
        Annotation* added = annotation.get();
        (piece.GetPatternData().*add)(std::move(annotation));
        added->Create();
        SelectAnnotation(m_selection, added, false);
        FinishAnnotationChange(*this);
    }
    // Select all: every annotation of the piece's list of this kind into the
    // tool's list (and the document's selection when asked); 0 without a
    // piece with its outline.
    template <class Items>
    int SelectEvery(Items& (KPatternData::*list)(), bool intoDocument) {
        KPattern* piece = CurrentPieceWithOutline();
        if (!IsUsable() || !piece) {
            return 0;
        }
        SelectEveryAnnotation(m_selection, (piece->GetPatternData().*list)(), intoDocument);
        SendSelectionChanged(*this);
        return 1;
    }
    // The line type of the selected annotations' own lines.
    int SetSelectionLineType(int32_t lineType) {
        for (Annotation* annotation : m_selection) {
            annotation->GetDest().SetLineType(lineType);
        }
        return 1;
    }
    // A press toggling or adding the annotation to the selection.
    void PressOnAnnotation(Annotation* annotation, unsigned flags) {
        SelectAnnotation(m_selection, annotation, IsToggleClick(flags));
        SendSelectionChanged(*this);
    }
};
