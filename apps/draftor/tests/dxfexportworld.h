/*
 * Builds a shared fixture for DXF export tests on top of DraftorTestWorld. SetUp makes the first
 * length unit current and adds three size columns, with the second one current. It then builds the
 * tool layer's pieces, adds an outline-only third piece and puts all three into the named group
 * with grading method 1 and a count of 2. Last, it grades the rectangle's right-hand points and
 * creates marks for the two built pieces. Layer, Sizes and FindGroup read the document and process
 * prepared by the base SetUp, so they work only after that call.
 */
#pragma once

#include <memory>
#include <string>

#include "apps/draftor/tests/draftortestworld.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "core/model/values/klenunittable.h"
#include "dxfserver/testing/dxfinprocessclasses.h"
#include "frame/testing/ktoollayer.h"
#include "pattern/grading/kcreatemark.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/text/knumbertext.h"

// A document with the DXF component's classes made creatable in process,
// sizes S, M, L (M current) and the tool layer's two pieces in the group
// "面料", graded by points: the rectangle's right corners grow 5 mm to the
// right per size. A third piece of the group has no seam allowance.
class DxfExportWorld : public DraftorTestWorld {
protected:
    void SetUp() override {
        DraftorTestWorld::SetUp();
        KLenUnitTable* lengths = m_process->GetSizeTable().GetUnitTable()->GetLenUnitTable();
        // Index 0 is made current before any piece or grade is created, so every coordinate and
        // delta below is entered while that unit is current.
        lengths->SetCurrLenUnit(lengths->GetAt(0));
        for (const char* name : {"S", "M", "L"}) {
            Sizes().AddCol(KSizeCol(name));
        }
        // Index 1 is M, the second of the three columns just added.
        Sizes().SetCurrCol(1);
        built = KToolLayer::Build(*Layer());
        // FindGroup returns nullptr when no group has this name; the loop below relies on the
        // built layer containing it.
        group = FindGroup("面料");
        // The outline runs (1000,100), (1100,100), (1100,200) and back to the same first point
        // object, which closes the loop.
        KPattern* bare = KToolLayer::Piece(*Layer(), Layer()->GetSelFrame(), "无缝");
        KPoint* first = KToolLayer::Point(*bare, 1000, 100);
        KToolLayer::Outline(*bare, {first, KToolLayer::Point(*bare, 1100, 100),
                                    KToolLayer::Point(*bare, 1100, 200), first});
        // The same three settings are applied to every piece, the outline-only one included.
        for (KPattern* piece : {built.rectangle, built.curved, bare}) {
            group->AddPattern(piece);
            piece->GetMarkData().SetMarkMethod(1);
            piece->GetPatternInfo().SetPatCount(2);
        }
        // Only points more than 100 right of the clean outline's first x get the 5, 0 grade. With
        // that x at 0, a point at 150 is graded and one at 100 is not.
        const KPolygon& outline = *built.rectangle->GetCleanOutline();
        for (int i = 0; i < built.rectangle->GetPointCount(); ++i) {
            KPoint* point = built.rectangle->GetAtPoint(i);
            if (point->x > outline.m_x[0] + 100) {
                Grade(*built.rectangle, point, 5, 0);
            }
        }
        // Marks are created after the grading step, and only for the two built pieces; the
        // outline-only piece gets none.
        KCreateMark(group, built.rectangle).CreateMark();
        KCreateMark(group, built.curved).CreateMark();
    }

    KLayer* Layer() { return m_doc->GetLayer(); }
    KSizeGroup& Sizes() { return m_process->GetSizeTable().GetSizeGroup(); }
    // This is a linear search on the exact name: the first match wins, and nullptr means no group
    // has it.
    KPatternGroup* FindGroup(const std::string& name) {
        for (int i = 0; i < Layer()->GetPatternGroupCount(); ++i) {
            if (Layer()->GetAtPatternGroup(i)->GetName() == name) {
                return Layer()->GetAtPatternGroup(i);
            }
        }
        return nullptr;
    }
    // This forwards to the tool layer's helper; dx and dy are the per-size offset, which is 5 and
    // 0 where SetUp calls it.
    static void Grade(KPattern& piece, KPoint* point, double dx, double dy) {
        KToolLayer::Grade(piece, point, dx, dy);
    }

    // Declared before built and group, so it is constructed before SetUp runs and destroyed after
    // them.
    DxfInProcessClasses classes;
    KToolLayer built;
    // Stays null until SetUp finds the group.
    KPatternGroup* group = nullptr;
};
